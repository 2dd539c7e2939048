// Shows menus, the palette and notices sent by the main window; empty until one arrives.
export function PopupWindow() {
  return <div class="window-root popup-window" data-view="popup" />;
}
