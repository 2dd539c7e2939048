// Where the notices show (the panel, or another window beside it) and what a
// choice on a notice card does, wherever the card is.
import { isDesktopHost } from '../bridge/host';
import { appStore } from '../store/appStore';
import { dismissToast } from '../store/toasts';
import type { AppState } from '../store/types';

/** At most this many notice cards show anywhere. */
export const TOASTS_SHOWN = 3;

/** In the desktop host, a hidden top panel sends them to the island, a collapsed side panel to the toasts window. */
export function toastsOutside(s: AppState, inHost = isDesktopHost): boolean {
  if (!inHost || s.stage !== 'app') return false;
  return s.settings.place === 'top' ? s.hidden : s.collapsed;
}

/**
 * Dismisses the toast, then runs its action `k`. A toast already gone, or a
 * `k` that is not one of its actions, does nothing.
 */
export function chooseToastAction(id: string, k: unknown): void {
  const t = appStore.getState().toasts.find((x) => x.id === id);
  const action = t && typeof k === 'number' && Number.isInteger(k) && k >= 0 ? t.actions?.[k] : undefined;
  if (!t || !action) return;
  dismissToast(t.id);
  action.run();
}
