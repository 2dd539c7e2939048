// Ctrl+Q ends Brisel from any of its windows, as Linux programs have it: the
// program first lets the main window write its waiting save.
import { quitApp } from '../bridge/native';

/** Whether the key press is the quit key (by the letter typed, whatever the layout). */
export function isQuitKey(e: Pick<KeyboardEvent, 'key' | 'ctrlKey' | 'altKey' | 'shiftKey' | 'metaKey'>): boolean {
  return e.ctrlKey && !e.altKey && !e.shiftKey && !e.metaKey && e.key.toLowerCase() === 'q';
}

export function quitOnKey(e: KeyboardEvent): void {
  if (e.defaultPrevented || e.repeat || !isQuitKey(e)) return;
  e.preventDefault();
  void quitApp().catch(() => {});
}
