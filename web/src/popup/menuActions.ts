// What the entries of the add and account menus do, in the panel or in the popup window.
import { openAccountFix } from '../google/account';
import { syncNow } from '../google/sync';
import { openListEditor } from '../modals/listEditor';
import { flipSyncPause } from '../store/actions';
import { openModal } from '../store/screens';
import type { AppState } from '../store/types';
import { openSettingsTab } from '../notify/panel';
import { newNote } from '../views/notes/newNote';
import { initials } from '../ui/initials';
import { syncLabel } from '../views/navModel';
import { WINDOW_EVENTS } from '../ui/windowEvents';
import type { AccountCard } from './types';

const quick = () => window.dispatchEvent(new Event(WINDOW_EVENTS.quick));

export const ADD_ACTIONS: Record<string, () => void> = {
  note: () => void newNote(),
  task: quick,
  list: () => openListEditor(),
  quick,
};

/** The fix of a sync error, when there is one. */
export function fixLabel(s: Pick<AppState, 'sync' | 'syncFix'>): string | undefined {
  if (s.sync !== 'error') return undefined;
  return s.syncFix === 'scope' ? 'Dar el permiso' : s.syncFix === 'login' ? 'Volver a entrar' : undefined;
}

export const ACCOUNT_ACTIONS: Record<string, () => void> = {
  account: () => openSettingsTab('account'),
  sync: () => void syncNow(true),
  fix: openAccountFix,
  pause: flipSyncPause,
  logout: () => openModal({ type: 'logout' }),
};

export function accountCard(s: Pick<AppState, 'account' | 'localOnly' | 'sync' | 'syncFix' | 'syncAt'>): AccountCard {
  const name = s.localOnly ? 'Sin cuenta' : (s.account?.name ?? 'Brisel');
  const fix = fixLabel(s);
  return {
    name,
    email: s.account?.email ?? '',
    picture: s.account?.picture ?? '',
    initials: initials(s.account?.name),
    sync: s.sync,
    syncLabel: syncLabel(s),
    ...(fix ? { fixLabel: fix } : {}),
    localOnly: s.localOnly,
  };
}
