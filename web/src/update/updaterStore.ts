// The state of updates, shown by the settings' update box and the dialog.
import { emit, PAGE_EVENTS } from '../bridge/commands';
import { createStore } from '../store/createStore';

// "unsupported": this copy cannot update itself (the updater says why in `error`).
export type UpdatePhase = 'idle' | 'checking' | 'latest' | 'available' | 'downloading' | 'installing' | 'error' | 'unsupported';

export interface UpdaterState {
  current: string;
  phase: UpdatePhase;
  progress: number;
  next?: string;
  error?: string;
}

export const updaterStore = createStore<UpdaterState>({ current: '', phase: 'idle', progress: 0 });

/** Applies the patch; the popup window hears of downloading, installing and errors. */
export function setUpdatePhase(patch: Partial<UpdaterState>): void {
  updaterStore.setState(patch);
  const { phase, progress } = updaterStore.getState();
  if (phase === 'downloading' || phase === 'installing' || phase === 'error') {
    void emit(PAGE_EVENTS.updateProgress, { phase, progress }).catch(() => {});
  }
}
