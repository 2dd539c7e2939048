// Speech installs under way, kept in the store rather than in one view's
// state: a settings page closed and opened again still shows the running
// install and cannot start a second one of the same component.
import { appStore } from '../store/appStore';

/** The recogniser's component name; a voice's is its model id. */
export const RECOGNIZER = 'recognizer';

export const INSTALL_RUNNING = 'Ya se está instalando; esperá a que termine.';

function setPercent(component: string, pct: number | null): void {
  appStore.setState((s) => {
    const installs = { ...s.installs };
    if (pct === null) delete installs[component];
    else installs[component] = pct;
    return { installs };
  });
}

/** Runs `install` unless one of `component` is running; its progress goes to the store. */
export async function runInstall(component: string, install: (onPct: (pct: number) => void) => Promise<void>): Promise<void> {
  if (component in appStore.getState().installs) throw new Error(INSTALL_RUNNING);
  setPercent(component, 0);
  try {
    await install((pct) => setPercent(component, pct));
  } finally {
    setPercent(component, null);
  }
}
