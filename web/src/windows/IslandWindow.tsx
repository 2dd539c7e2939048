// The pill at the top of the screen; empty until the main window sends its state.
export function IslandWindow() {
  return <div class="window-root island-window" data-view="island" />;
}
