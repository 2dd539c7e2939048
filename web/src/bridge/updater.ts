// Typed wrappers of the shell's updater, process and application plug-ins.
import { invoke, listen } from './host';

export interface FoundUpdate {
  version: string;
  /** The release notes, plain text. */
  body: string;
  date: string;
}

export type DownloadEvent =
  | { event: 'Started'; contentLength: number | null }
  | { event: 'Progress'; chunkLength: number }
  | { event: 'Finished' };

/** The newer version on offer, or null when this one is the latest. */
export async function checkUpdate(timeoutMs: number): Promise<FoundUpdate | null> {
  const found = await invoke<FoundUpdate | null>('plugin:updater|check', { timeout: timeoutMs });
  return found && typeof found.version === 'string' ? { version: found.version, body: typeof found.body === 'string' ? found.body : '', date: String(found.date ?? '') } : null;
}

/** Downloads and verifies the update found last, reporting its progress. */
export async function downloadUpdate(onEvent: (e: DownloadEvent) => void): Promise<void> {
  const off = await listen<DownloadEvent>('updater:progress', (e) => e && typeof e === 'object' && onEvent(e));
  try {
    await invoke('plugin:updater|download');
  } finally {
    off();
  }
}

export const installDownloadedUpdate = () => invoke<null>('plugin:updater|install').then(() => undefined);
export const relaunchApp = () => invoke<null>('plugin:process|restart').then(() => undefined);
export const appVersion = () => invoke<string>('plugin:app|version');
