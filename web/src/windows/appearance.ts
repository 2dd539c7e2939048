// The page's look follows the settings: colour mode, text size, density,
// glass and tone, written on the root element for the style sheet.
import { listen, NATIVE_EVENTS } from '../bridge/commands';
import { isComposited } from '../bridge/host';
import { setGlass } from '../bridge/native';
import type { Settings } from '../store/types';
import { colorTone } from '../ui/colorTone';
import { setColorMode } from '../ui/colorMode';

const darkQuery = () => globalThis.matchMedia?.('(prefers-color-scheme: dark)');

export function systemPrefersDark(): boolean {
  return darkQuery()?.matches === true;
}

/** Calls `handler` whenever the system switches between dark and light. */
export function onSystemDarkChange(handler: () => void): () => void {
  const q = darkQuery();
  if (!q) return () => {};
  q.addEventListener('change', handler);
  return () => q.removeEventListener('change', handler);
}

export function isDark(theme: Settings['theme'], systemDark: boolean): boolean {
  return theme === 'dark' || (theme === 'system' && systemDark);
}

export function applyAppearance(s: Settings, systemDark: boolean, root: HTMLElement = document.documentElement): boolean {
  const dark = isDark(s.theme, systemDark);
  setColorMode(dark, root, colorTone(dark, dark ? s.toneDark : s.toneLight));
  root.dataset.text = s.textSize;
  root.dataset.density = s.density;
  root.dataset.reduce = String(s.reduceTransparency);
  root.dataset.still = String(!s.mascotAnim);
  root.style.setProperty('--glass-a', String(s.reduceTransparency ? 1 : s.glass));
  void setGlass(dark, s.reduceTransparency);
  return dark;
}

/**
 * Without a compositing manager a translucent window shows no desktop behind
 * it, only a muddy mix: the glass is then drawn opaque (the class "opaque-glass"
 * on the root), and follows the screen when a compositor starts or stops.
 */
export function followCompositing(root: HTMLElement = document.documentElement): void {
  const apply = (composited: boolean) => root.classList.toggle('opaque-glass', !composited);
  apply(isComposited());
  void listen(NATIVE_EVENTS.shellComposited, (p) => apply(p?.composited !== false));
}
