// Work the main window does once its state is loaded and its first frame is
// on screen, ahead of the first request that needs it. Failures are ignored:
// each is only a head start.
import { upgradeModels, warmProviders } from '../ai/connections';
import { isDesktopHost } from '../bridge/host';
import { listApps } from '../bridge/apps';
import { voskPreload } from '../bridge/voice';
import { preloadVoice } from '../voice/catalog';
import { recognizerStatus } from '../voice/engine';
import { watch } from '../store/watch';

// Nothing here is needed by the first frame, which is drawn meanwhile.
const FIRST_FRAME_GRACE_MS = 1500;
const APP_LIST_DELAY_MS = 4000;

function runOnce(): () => void {
  try {
    upgradeModels();
  } catch {
    // a stored connection it cannot read stays as it is
  }
  void warmProviders().catch(() => {});
  if (!isDesktopHost) return () => {};
  // A model that fails to load no longer counts as installed: ask again.
  void recognizerStatus()
    .then((installed) => (installed ? voskPreload().catch(() => recognizerStatus()) : null))
    .catch(() => {});
  preloadVoice();
  const timer = setTimeout(() => listApps().catch(() => {}), APP_LIST_DELAY_MS);
  // The updater checks 4 s after load and every 6 hours while the main view lives.
  let stopUpdater: (() => void) | null = null;
  let stopped = false;
  void import('../update/updater').then((m) => {
    if (!stopped) stopUpdater = m.startUpdater();
  });
  return () => {
    stopped = true;
    clearTimeout(timer);
    stopUpdater?.();
  };
}

export function startStartupTasks(): () => void {
  let cancel: (() => void) | null = null;
  const stop = watch(
    (s) => [s.loaded] as const,
    ([loaded]) => {
      if (loaded && !cancel) {
        let stopTasks: (() => void) | null = null;
        const timer = setTimeout(() => (stopTasks = runOnce()), FIRST_FRAME_GRACE_MS);
        cancel = () => {
          clearTimeout(timer);
          stopTasks?.();
        };
      }
    },
  );
  return () => {
    stop();
    cancel?.();
  };
}
