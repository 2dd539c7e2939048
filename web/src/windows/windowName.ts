import { WINDOWS, type WindowName } from '../bridge/commands';

export type { WindowName };

/** The view a window shows comes from the query parameter `w`; none means `main`. */
export function windowName(search: string): WindowName {
  const w = new URLSearchParams(search).get('w');
  return (WINDOWS as readonly string[]).includes(w ?? '') ? (w as WindowName) : 'main';
}
