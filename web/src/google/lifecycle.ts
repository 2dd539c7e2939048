// What the main window runs for the Google account: the sync loop while the
// user is signed in and using the app, and the sign-out on "brisel:logout".
import { appStore } from '../store/appStore';
import type { AppState } from '../store/types';
import { WINDOW_EVENTS } from '../ui/windowEvents';
import { signOut } from './signOut';
import { startSyncLoop } from './sync';
import './account';

const wantsLoop = (s: AppState) => s.stage === 'app' && s.account != null && !s.localOnly;

export function startGoogle(): () => void {
  let stopLoop: (() => void) | null = null;
  const follow = (s: AppState) => {
    if (wantsLoop(s) && !stopLoop) {
      // Starting the loop changes the store, which calls this again.
      let stop: (() => void) | null = null;
      let ended = false;
      stopLoop = () => {
        ended = true;
        stop?.();
      };
      stop = startSyncLoop();
      if (ended) stop();
    } else if (!wantsLoop(s) && stopLoop) {
      stopLoop();
      stopLoop = null;
    }
  };
  follow(appStore.getState());
  const unsubscribe = appStore.subscribe((s) => follow(s));
  const onLogout = (event: Event) => void signOut((event as CustomEvent<{ force?: boolean }>).detail?.force === true);
  window.addEventListener(WINDOW_EVENTS.logout, onLogout);
  return () => {
    unsubscribe();
    stopLoop?.();
    window.removeEventListener(WINDOW_EVENTS.logout, onLogout);
  };
}
