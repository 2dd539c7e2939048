// Shows the notices sent by the main window; empty until one arrives.
export function ToastsWindow() {
  return <div class="window-root toasts-window" data-view="toasts" />;
}
