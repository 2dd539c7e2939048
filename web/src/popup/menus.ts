// Where the menus and the palette open: in the popup window beside the panel
// in the desktop host, or inside the panel.
import { isDesktopHost } from '../bridge/host';
import { now } from '../lib/clock';
import { noticeMenuAction, noticeRows, quietMenu } from '../notify';
import { appStore } from '../store/appStore';
import type { AppState, ScreenRequest, UpdateDialogState } from '../store/types';
import { paletteEntries } from './palette';
import { togglePop } from '../views/popover';
import { isPageDark } from '../ui/colorMode';
import { openPopup, type Handlers } from './driver';
import { noticeKey } from './noticeKey';
import { ACCOUNT_ACTIONS, ADD_ACTIONS, accountCard } from './menuActions';
import type { MenuType } from './types';

/** Whether the menu opens in the popup window rather than in the panel. */
export function menuGoesOut(type: string, s: Pick<AppState, 'settings' | 'collapsed'>, inHost = isDesktopHost): boolean {
  if (!inHost) return false;
  if (type === 'notifs') return s.settings.place !== 'top';
  return (type === 'account' || type === 'add') && s.collapsed;
}


function noticeHandlers(rows: ReturnType<typeof noticeRows>, options: readonly string[]): Handlers {
  const table: Handlers = {};
  const add = (what: string, id: string | null, option: string | null) => (table[noticeKey(what, id, option)] = () => noticeMenuAction(what, id, option));
  for (const what of ['readAll', 'clear', 'history']) add(what, null, null);
  for (const o of [...options, 'end', 'settings']) add('quiet', null, o);
  for (const r of rows) {
    add('open', r.id, null);
    for (const a of r.acts) add('do', r.id, a.key);
  }
  return table;
}

export function openMenu(type: MenuType | string, anchor: Element, id?: string): void {
  const s = appStore.getState();
  if (!menuGoesOut(type, s)) return togglePop(type, anchor, id);
  const r = anchor.getBoundingClientRect();
  const base = {
    kind: 'menu' as const,
    dark: isPageDark(),
    menu: type as MenuType,
    side: s.settings.side,
    anchor: [r.left, r.top, r.width, r.height] as [number, number, number, number],
    account: accountCard(s),
    quick: s.settings.shortcuts.quick,
  };
  if (type === 'notifs') {
    const t = now();
    const rows = noticeRows(s.notifs, t);
    const quiet = quietMenu(t);
    return openPopup({ ...base, notifs: rows, quiet }, noticeHandlers(rows, quiet.options.map((o) => o.key)));
  }
  openPopup(base, type === 'add' ? ADD_ACTIONS : ACCOUNT_ACTIONS);
}

/** Opens the command palette, its search field holding `q`. */
export function openPaletteWith(q: string): void {
  if (!isDesktopHost) return appStore.setState({ palette: { q, i: 0 }, pop: null });
  const entries = paletteEntries(appStore.getState(), isPageDark());
  const table: Handlers = {};
  for (const e of entries) table[e.key] = e.run;
  openPopup({ kind: 'palette', dark: isPageDark(), entries: entries.map(({ run: _run, ...card }) => card), q }, table);
}

export function openPalette(): void {
  openPaletteWith('');
}

export function openUpdateDialog(state: UpdateDialogState, current: string, next: string): void {
  openPopup({ kind: 'update', dark: isPageDark(), state, current, next });
}

/** Shows what the features ask for (`requestScreen`) as it comes; answers the stop function. */
export function answerScreenRequests(): () => void {
  const answer = (request: ScreenRequest | null) => {
    if (!request) return;
    appStore.setState({ request: null });
    if (request.kind === 'palette') openPaletteWith(request.q);
    else openUpdateDialog(request.state, request.current, request.next);
  };
  answer(appStore.getState().request);
  return appStore.subscribe((s) => answer(s.request));
}
