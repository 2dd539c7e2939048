// Toasts found by their key: the notices and reminders each own one.
import { appStore } from '../store/appStore';
import { dismissToast } from '../store/toasts';

export function hasToast(key: string): boolean {
  return appStore.getState().toasts.some((t) => t.key === key);
}

/** Dismisses (running `onClose`) every toast whose key passes `match`. */
export function dismissToastsWhere(match: (key: string) => boolean): void {
  for (const t of appStore.getState().toasts) if (t.key !== undefined && match(t.key)) dismissToast(t.id);
}

export function dismissKeyed(key: string): void {
  dismissToastsWhere((k) => k === key);
}
