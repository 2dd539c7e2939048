// What the account and clouds pages show and do: the sync state is the
// store's, the actions are the Google module's.
import { isDesktopHost } from '../../../bridge/host';
import { cancelSignIn, relinkGoogle, syncNow } from '../../../google';
import { set } from '../../../store/actions';
import { appStore } from '../../../store/appStore';
import { useStore } from '../../../store/createStore';
import type { Account, AppState } from '../../../store/types';

export interface SyncInfo extends Pick<AppState, 'sync' | 'syncAt' | 'syncError' | 'syncFix' | 'fixing' | 'fixError'> {
  inHost: boolean;
}

export interface SyncActions {
  /** A sync pass at once. */
  syncNow(): void;
  /** Signs in again to give the missing permission or a new session. */
  relink(): void;
  cancelSignIn(): void;
}

export interface AccountWiring extends SyncActions {
  account: Account | null;
  localOnly: boolean;
  sync: SyncInfo;
  setPaused(paused: boolean): void;
  /** Opens the sign-out dialog. */
  signOut(): void;
}

const syncActions: SyncActions = {
  syncNow: () => void syncNow(true),
  relink: () => void relinkGoogle(),
  cancelSignIn,
};

function setPaused(paused: boolean): void {
  set({ sync: paused ? 'paused' : 'ok' });
  if (!paused) syncActions.syncNow();
}

export function useAccountWiring(): AccountWiring {
  const s = useStore(appStore, (st) => st);
  return {
    account: s.account,
    localOnly: s.localOnly,
    sync: { sync: s.sync, syncAt: s.syncAt, syncError: s.syncError, syncFix: s.syncFix, fixing: s.fixing, fixError: s.fixError, inHost: isDesktopHost },
    ...syncActions,
    setPaused,
    signOut: () => appStore.setState({ modal: { type: 'logout' } }),
  };
}
