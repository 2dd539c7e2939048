// Each window loads the same page; `w` in the address picks its view.
import { render } from 'preact';
import { isDesktopHost, osKind } from '../bridge/host';
import { writeColorTable } from '../styles/colorTable';
import { guardLinks } from '../ui/externalLinks';
import { quietTooltipsOnPress } from '../ui/tooltips';
import { followCompositing, systemPrefersDark } from './appearance';
import { quitOnKey } from './quitKey';
import { setColorMode } from '../ui/colorMode';
import type { JSX } from 'preact';
import type { WindowName } from './windowName';

// Each window loads only its own view's code.
export function rootFor(w: WindowName): Promise<JSX.Element> {
  switch (w) {
    case 'quick':
      return import('./QuickWindow').then(({ QuickWindow }) => <QuickWindow />);
    case 'popup':
      return import('../popup/PopupWindow').then(({ PopupWindow }) => <PopupWindow />);
    case 'toasts':
      return import('../toasts/ToastsWindow').then(({ ToastsWindow }) => <ToastsWindow />);
    case 'island':
      return import('./IslandWindow').then(({ IslandWindow }) => <IslandWindow />);
    default:
      return import('./MainApp').then(({ MainApp }) => <MainApp />);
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
  quietTooltipsOnPress(document);
  window.addEventListener('keydown', quitOnKey);
  void rootFor(w).then((view) => render(view, mount));
}
