// The main window's side of the popup window: it sends what to show and keeps
// the handlers of the entries until the user chooses one.
import { emit, listen, NATIVE_EVENTS, PAGE_EVENTS } from '../bridge/commands';
import { showMain } from '../bridge/native';
import { appStore } from '../store/appStore';
import { pageTone } from '../ui/colorMode';
import type { PopupOpen } from './types';

export type Handlers = Record<string, () => void>;

const CLOSED_SETTLE_MS = 250;

let handlers: Handlers = {};
let open = false;
let closing: ReturnType<typeof setTimeout> | null = null;

/** Whether the popup window shows something: the panel keeps its state while it does. */
export function popupWindowOpen(): boolean {
  return open;
}

export function setPopupWindowOpen(value: boolean): void {
  open = value;
}

/** Shows `payload` in the popup window; its entries' keys run `table`, which replaces any earlier one. */
export function openPopup(payload: PopupOpen, table: Handlers = {}): void {
  handlers = { ...table };
  open = true;
  if (closing !== null) clearTimeout(closing);
  closing = null;
  appStore.setState({ pop: null });
  void emit(PAGE_EVENTS.popupOpen, { ...payload, tone: pageTone() }).catch(() => {});
}

/** Runs the handler of `key` from the current table; a key of an older table runs nothing. */
export function runPopupAction(key: unknown): void {
  const table = handlers;
  handlers = {};
  const handler = typeof key === 'string' && Object.hasOwn(table, key) ? table[key] : undefined;
  if (!handler) return;
  void showMain().catch(() => {});
  handler();
}

export function startPopupActions(): () => void {
  const offs = [
    listen(PAGE_EVENTS.popupAction, runPopupAction),
    listen(NATIVE_EVENTS.popupClosed, () => {
      if (closing !== null) clearTimeout(closing);
      closing = setTimeout(() => {
        closing = null;
        setPopupWindowOpen(false);
      }, CLOSED_SETTLE_MS);
    }),
  ];
  return () => {
    if (closing !== null) clearTimeout(closing);
    for (const off of offs) void off.then((f) => f());
  };
}
