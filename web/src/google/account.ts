// Fixing a lost session or a missing permission by signing in again with the
// same account.
import { isDesktopHost } from '../bridge/host';
import { openSettingsTab } from '../notify/panel';
import { appStore } from '../store/appStore';
import { toast } from '../store/toasts';
import { CANCELLED, googleSignIn } from './signIn';
import { forgetLastSynced, setOpenFix, waitForCleanSync } from './sync';
import { clearFixPrompt, syncErrorText } from './syncErrors';

export async function relinkGoogle(): Promise<void> {
  const s = appStore.getState();
  if (s.fixing || !isDesktopHost) return;
  const email = s.account?.email;
  if (!email) {
    appStore.setState({ fixError: 'No se pudo saber qué cuenta usás en este equipo.' });
    return;
  }
  clearFixPrompt();
  appStore.setState({ fixing: true, fixError: null });
  try {
    const account = await googleSignIn(email);
    appStore.setState({ account, fixing: false });
    forgetLastSynced();
    if (await waitForCleanSync()) toast('Listo: tus cambios ya se guardan en Google');
  } catch (error) {
    const message = error instanceof Error ? error.message : String(error);
    const mapped = syncErrorText(error);
    const text =
      message === CANCELLED ? null : /[{<]/.test(message) ? ('text' in mapped ? mapped.text : message) : message;
    appStore.setState({ fixing: false, fixError: text });
  }
}

export function openAccountFix(): void {
  openSettingsTab('account');
  void relinkGoogle();
}

setOpenFix(openAccountFix);
