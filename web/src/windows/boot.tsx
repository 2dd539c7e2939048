// Each window loads the same page; `w` in the address picks its view.
import { render } from 'preact';
import { isDesktopHost, osKind } from '../bridge/host';
import { writeColorTable } from '../styles/colorTable';
import { guardLinks } from '../ui/externalLinks';
import { followCompositing, setColorMode, systemPrefersDark } from './appearance';
import { IslandWindow } from './IslandWindow';
import { MainApp } from './MainApp';
import { PopupWindow } from '../popup/PopupWindow';
import { QuickWindow } from './QuickWindow';
import { ToastsWindow } from '../toasts/ToastsWindow';
import type { WindowName } from './windowName';

export function rootFor(w: WindowName) {
  switch (w) {
    case 'quick':
      return <QuickWindow />;
    case 'popup':
      return <PopupWindow />;
    case 'toasts':
      return <ToastsWindow />;
    case 'island':
      return <IslandWindow />;
    default:
      return <MainApp />;
  }
}

export function boot(w: WindowName, secondary: boolean, mount: HTMLElement): void {
  const root = document.documentElement;
  if (!isDesktopHost) document.body.classList.add('web');
  root.dataset.platform = isDesktopHost ? osKind : 'web';
  root.dataset.window = w;
  writeColorTable(root);
  followCompositing(root);
  // Until the main window says otherwise, a secondary window follows the system.
  if (secondary) setColorMode(systemPrefersDark(), root);
  guardLinks(document);
  render(rootFor(w), mount);
}
