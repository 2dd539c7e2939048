// Typed wrappers of the shell's updater, process and application plug-ins.
import { call, COMMANDS, listen, NATIVE_EVENTS } from './commands';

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
  const found = await call(COMMANDS.updaterCheck, { timeout: timeoutMs });
  return found && typeof found.version === 'string' ? { version: found.version, body: typeof found.body === 'string' ? found.body : '', date: String(found.date ?? '') } : null;
}

/** Downloads and verifies the update found last, reporting its progress. */
export async function downloadUpdate(onEvent: (e: DownloadEvent) => void): Promise<void> {
  const off = await listen(NATIVE_EVENTS.updaterProgress, (e) => e && typeof e === 'object' && onEvent(e));
  try {
    await call(COMMANDS.updaterDownload);
  } finally {
    off();
  }
}

export const installDownloadedUpdate = () => call(COMMANDS.updaterInstall).then(() => undefined);
export const relaunchApp = () => call(COMMANDS.processRestart).then(() => undefined);
export const appVersion = () => call(COMMANDS.appVersion);
