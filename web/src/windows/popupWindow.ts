// Whether the popup window (menus, palette, notices) is showing: while it is,
// the panel keeps its state when it loses the focus to it.
import { listen } from '../bridge/host';

let open = false;

export function setPopupWindowOpen(value: boolean): void {
  open = value;
}

export function popupWindowOpen(): boolean {
  return open;
}

/** The shell says when the popup window closes, whatever closed it. */
export function startPopupWatch(): () => void {
  const off = listen('popup-closed', () => setPopupWindowOpen(false));
  return () => void off.then((f) => f());
}
