export const WINDOW_NAMES = ['main', 'quick', 'popup', 'island', 'toasts'] as const;
export type WindowName = (typeof WINDOW_NAMES)[number];

/** The view a window shows comes from the query parameter `w`; none means `main`. */
export function windowName(search: string): WindowName {
  const w = new URLSearchParams(search).get('w');
  return (WINDOW_NAMES as readonly string[]).includes(w ?? '') ? (w as WindowName) : 'main';
}
