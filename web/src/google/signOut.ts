// Signing out: the wait for a clean sync (shown by the sign-out dialog), then
// the grant revoked and this computer's copy of the account's data dropped.
import { emptyData } from '../model/data';
import { clearReminders } from '../notify/reminders';
import { appStore } from '../store/appStore';
import { forgetSyncFile } from './drive';
import { resetGoogleStore } from './googleStore';
import { cancelSignIn } from './signIn';
import { resetSync, waitForCleanSync } from './sync';
import { clearFixPrompt } from './syncErrors';
import { googleSignOut } from './tokens';

const isLogoutDialog = (modal: unknown) => (modal as { type?: string } | null)?.type === 'logout';

export async function signOut(force = false): Promise<void> {
  const signedIn = appStore.getState().account != null && !appStore.getState().localOnly;
  if (signedIn && !force) {
    appStore.setState({ modal: { type: 'logout', state: 'saving' } });
    const clean = await waitForCleanSync();
    if (!isLogoutDialog(appStore.getState().modal)) return;
    if (!clean) {
      appStore.setState({ modal: { type: 'logout', state: 'unsaved' } });
      return;
    }
  }
  if (signedIn) {
    cancelSignIn();
    await googleSignOut();
    forgetSyncFile();
    appStore.setState({ data: emptyData() });
  }
  resetSync();
  clearReminders();
  clearFixPrompt();
  resetGoogleStore();
  appStore.setState({
    notifs: [],
    modal: null,
    stage: 'welcome',
    view: null,
    account: null,
    localOnly: false,
    authPhase: 'idle',
    sync: 'local',
    syncError: null,
    syncFix: null,
    fixing: false,
    fixError: null,
  });
}
