// Finding, announcing, downloading and installing new versions.
import { listen, PAGE_EVENTS } from '../bridge/commands';
import { isDesktopHost } from '../bridge/host';
import { appVersion, checkUpdate, downloadUpdate, installDownloadedUpdate, relaunchApp, type FoundUpdate } from '../bridge/updater';
import { addNotif, registerNotifActions } from '../notify/notices';
import { requestScreen } from '../store/screens';
import type { UpdateDialogState } from '../store/types';
import { toast } from '../store/toasts';
import { shortBody } from './shortBody';
import { setUpdatePhase, updaterStore } from './updaterStore';

export const FIRST_CHECK_MS = 4000;
export const CHECK_EVERY_MS = 6 * 3600_000;
const CHECK_TIMEOUT_MS = 20_000;
const INSTALL_PAUSE_MS = 600;

let pendingUpdate: FoundUpdate | null = null;
let busy = false;
let announced: string | null = null;

const openUpdateDialog = (state: UpdateDialogState, current: string, next: string) => requestScreen({ kind: 'update', state, current, next });

const message = (error: unknown) => (error instanceof Error ? error.message : String(error)).slice(0, 160);

// How the program's updater begins its answer when this copy cannot update
// itself: not installed by its installer, in a folder the user cannot write,
// or built without the key that checks updates.
const NOT_UPDATABLE = ['Esta copia de Brisel no se puede actualizar sola', 'Las actualizaciones no están configuradas en esta copia'];

/** A check the user asked for, in a copy that does not update itself: the updater's reason. */
function tellNotUpdatable(): void {
  toast({ title: 'Esta copia no se actualiza sola', body: updaterStore.getState().error ?? '' });
}

/** Opens the dialog for the pending update and counts its version as announced. */
export function showUpdateDialog(): void {
  if (!pendingUpdate) return;
  announced = pendingUpdate.version;
  openUpdateDialog('available', updaterStore.getState().current, pendingUpdate.version);
}

export async function checkForUpdate({ manual = false }: { manual?: boolean } = {}): Promise<void> {
  const { phase } = updaterStore.getState();
  if (!isDesktopHost || busy || phase === 'downloading' || phase === 'installing') return;
  if (phase === 'unsupported') return void (manual && tellNotUpdatable());
  busy = true;
  setUpdatePhase({ phase: 'checking', error: undefined });
  try {
    const found = await checkUpdate(CHECK_TIMEOUT_MS);
    if (!found) {
      pendingUpdate = null;
      setUpdatePhase({ phase: 'latest', next: undefined });
      if (manual) openUpdateDialog('latest', updaterStore.getState().current, '');
      return;
    }
    pendingUpdate = found;
    setUpdatePhase({ phase: 'available', next: found.version, progress: 0 });
    if (manual) showUpdateDialog();
    else if (found.version !== announced) {
      announced = found.version;
      const body = shortBody(found.body);
      addNotif(
        { id: 'upd:' + found.version, kind: 'update', ref: found.version, title: 'Hay una versión nueva de Brisel (' + found.version + ')', ...(body ? { body } : {}) },
        { say: true },
      );
    }
  } catch (error) {
    const text = error instanceof Error ? error.message : String(error);
    // Nothing to retry: the copy stays as it is, and no later check asks again.
    if (NOT_UPDATABLE.some((start) => text.startsWith(start))) {
      setUpdatePhase({ phase: 'unsupported', error: text, next: undefined });
      if (manual) tellNotUpdatable();
      return;
    }
    setUpdatePhase({ phase: 'error', error: message(error), next: undefined });
    if (manual) openUpdateDialog('check-error', updaterStore.getState().current, '');
  } finally {
    busy = false;
  }
}

export async function installUpdate(): Promise<void> {
  if (!pendingUpdate || busy) return;
  busy = true;
  try {
    setUpdatePhase({ phase: 'downloading', progress: 0 });
    let total = 0;
    let received = 0;
    let reported = 0;
    await downloadUpdate((e) => {
      if (e.event === 'Started') total = e.contentLength ?? 0;
      if (e.event !== 'Progress') return;
      received += e.chunkLength;
      const p = total > 0 ? Math.min(1, received / total) : 0;
      if (p - reported >= 0.02 || p === 1) {
        reported = p;
        setUpdatePhase({ phase: 'downloading', progress: p });
      }
    });
    setUpdatePhase({ phase: 'installing', progress: 1 });
    await new Promise((done) => setTimeout(done, INSTALL_PAUSE_MS));
    await installDownloadedUpdate();
    await relaunchApp();
  } catch (error) {
    setUpdatePhase({ phase: 'error', error: message(error) });
  } finally {
    busy = false;
  }
}

/** The notice's action: the dialog, then the install. */
export function installNow(): void {
  showUpdateDialog();
  void installUpdate();
}

export function updateChoice(choice: unknown): void {
  if (choice === 'now') void installUpdate();
  else if (choice === 'check') void checkForUpdate({ manual: true });
  else if (choice === 'later' && pendingUpdate && updaterStore.getState().phase === 'error') setUpdatePhase({ phase: 'available' });
}

registerNotifActions('update', (n) =>
  pendingUpdate && pendingUpdate.version === n.ref && updaterStore.getState().phase === 'available'
    ? [{ key: 'now', label: 'Actualizar ahora', pri: true, run: installNow }]
    : [],
);

/** Checks 4 s after start and every 6 hours; answers the stop function. */
export function startUpdater(): () => void {
  if (!isDesktopHost) return () => {};
  appVersion().then((v) => typeof v === 'string' && updaterStore.setState({ current: v }), () => {});
  const off = listen(PAGE_EVENTS.updateChoice, updateChoice);
  let every: ReturnType<typeof setInterval> | null = null;
  const first = setTimeout(() => {
    void checkForUpdate();
    every = setInterval(() => void checkForUpdate(), CHECK_EVERY_MS);
  }, FIRST_CHECK_MS);
  return () => {
    clearTimeout(first);
    if (every) clearInterval(every);
    void off.then((f) => f());
  };
}
