// Work the main window does once its state is loaded, ahead of the first
// request that needs it. Failures are ignored: each is only a head start.
import { upgradeModels, warmProviders } from '../ai/connections';
import { isDesktopHost } from '../bridge/host';
import { listApps, voskPreload } from '../bridge/voice';
import { preloadVoice } from '../voice/catalog';
import { recognizerStatus } from '../voice/engine';
import { watch } from './watch';

const APP_LIST_DELAY_MS = 4000;

function runOnce(): () => void {
  try {
    upgradeModels();
  } catch {
    // a stored connection it cannot read stays as it is
  }
  void warmProviders().catch(() => {});
  if (!isDesktopHost) return () => {};
  void recognizerStatus()
    .then((installed) => (installed ? voskPreload() : null))
    .catch(() => {});
  preloadVoice();
  const timer = setTimeout(() => listApps().catch(() => {}), APP_LIST_DELAY_MS);
  return () => clearTimeout(timer);
}

export function startStartupTasks(): () => void {
  let cancel: (() => void) | null = null;
  const stop = watch(
    (s) => [s.loaded] as const,
    ([loaded]) => {
      if (loaded && !cancel) cancel = runOnce();
    },
  );
  return () => {
    stop();
    cancel?.();
  };
}
