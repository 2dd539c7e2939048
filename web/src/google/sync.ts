// The Drive sync: one pass at a time, the loop that starts passes, and the
// wait for a clean sync before sign-out.
import { osKind } from '../bridge/host';
import { onFocusChanged } from '../bridge/native';
import { now } from '../lib/clock';
import { emptyData, fingerprint, mergeData, purgeOld } from '../model/data';
import { COLLECTIONS, type AppData } from '../model/types';
import { appStore } from '../store/appStore';
import type { AppState } from '../store/types';
import { googleConfigured } from './config';
import { readSyncFile, syncFileId, writeSyncFile } from './drive';
import { clearFixPrompt, showFixPrompt, syncErrorText } from './syncErrors';

export interface RoundResult {
  merged: AppData;
  remoteChanged: boolean;
  incoming: number;
}

/** Records of `merged` that `local` lacks or holds at another time. */
function countIncoming(local: AppData, merged: AppData): number {
  let count = 0;
  for (const name of COLLECTIONS) {
    const mine = local[name] as Record<string, { updatedAt?: unknown }>;
    const all = merged[name] as Record<string, { updatedAt?: unknown }>;
    for (const id of Object.keys(all)) {
      if (!Object.hasOwn(mine, id) || mine[id]?.updatedAt !== all[id]?.updatedAt) count++;
    }
  }
  return count;
}

/** One pass: Drive's copy merged with `local` (local wins a tie), written back only when it changed. */
export async function syncRound(local: AppData, device: string): Promise<RoundResult> {
  const id = await syncFileId();
  const remote = id == null ? emptyData() : await readSyncFile(id);
  const merged = purgeOld(mergeData(local, remote));
  const remoteChanged = fingerprint(merged) !== fingerprint(remote);
  if (remoteChanged) await writeSyncFile(merged, device);
  return { merged, remoteChanged, incoming: countIncoming(local, merged) };
}

const RERUN_MS = 800;
const EVERY_MS = 20_000;
const AFTER_CHANGE_MS = 2500;

let running: Promise<void> | null = null;
let rerun = false;
let lastSynced: AppData | null = null;
let openFix: () => void = () => {};

const set = (patch: Partial<AppState>) => appStore.setState(patch);

/** What runs when the user takes the fix prompt; set by the account fix. */
export function setOpenFix(fn: () => void): void {
  openFix = fn;
}

export function forgetLastSynced(): void {
  lastSynced = null;
}

export function syncAllowed(s: AppState = appStore.getState()): boolean {
  return googleConfigured() && !s.localOnly && s.account != null && s.stage === 'app' && s.sync !== 'paused';
}

/** Whether the record set in the store is the one last known to equal the Drive copy. */
const isClean = () => lastSynced != null && lastSynced === appStore.getState().data;

/** Runs a pass now, or asks for one more after the running pass. */
export function syncNow(force = false): Promise<void> {
  const s = appStore.getState();
  if (!syncAllowed(s)) return Promise.resolve();
  if (running) {
    rerun = true;
    return running;
  }
  // Marked as running before the pass touches the store, whose listeners may ask for another.
  let done!: () => void;
  running = new Promise<void>((resolve) => (done = resolve));
  const current = running;
  void pass(force).finally(() => {
    running = null;
    done();
    if (rerun) {
      rerun = false;
      setTimeout(() => void syncNow(), RERUN_MS);
    }
  });
  return current;
}

async function pass(force: boolean): Promise<void> {
  await Promise.resolve();
  const s = appStore.getState();
  const email = s.account?.email;
  if (force || (s.sync !== 'ok' && s.sync !== 'error')) set({ sync: 'syncing' });
  const local = s.data;
  try {
    const { merged, incoming } = await syncRound(local, osKind);
    const after = appStore.getState();
    if (after.account?.email !== email) return;
    if (after.data !== local) {
      set({ data: mergeData(merged, after.data) });
      rerun = true;
    } else if (incoming > 0) {
      set({ data: merged });
      lastSynced = merged;
    } else {
      lastSynced = local;
    }
    set({ sync: 'ok', syncAt: now(), syncError: null, syncFix: null, fixError: null });
    clearFixPrompt();
  } catch (error) {
    if (appStore.getState().account?.email !== email) return;
    const mapped = syncErrorText(error);
    if ('offline' in mapped) {
      set({ sync: 'offline', syncError: null });
      return;
    }
    const drive = error as { status?: unknown; detail?: unknown };
    console.warn('Sincronización:', drive?.status ?? '', drive?.detail ?? (error instanceof Error ? error.message : ''));
    set({ sync: 'error', syncError: mapped.text, syncFix: mapped.fix });
    if (mapped.fix) showFixPrompt(mapped.fix, openFix);
    else clearFixPrompt();
  }
}

/** Runs passes: now, every 20 s, on focus, on network return, and 2.5 s after a change. Answers the stop. */
export function startSyncLoop(): () => void {
  void syncNow(true);
  const every = setInterval(() => void syncNow(), EVERY_MS);
  const online = () => void syncNow();
  window.addEventListener('online', online);
  let unfocus: (() => void) | null = null;
  let stopped = false;
  void onFocusChanged((focused) => focused && void syncNow()).then((off) => (stopped ? off() : (unfocus = off)));
  let seenDirty = appStore.getState().dirtyAt;
  let debounce: ReturnType<typeof setTimeout> | null = null;
  const unsubscribe = appStore.subscribe((s, prev) => {
    if (s.dirtyAt !== seenDirty) {
      seenDirty = s.dirtyAt;
      if (debounce) clearTimeout(debounce);
      debounce = setTimeout(() => void syncNow(), AFTER_CHANGE_MS);
    }
    if (prev.sync === 'paused' && s.sync !== 'paused') void syncNow(true);
  });
  return () => {
    stopped = true;
    clearInterval(every);
    if (debounce) clearTimeout(debounce);
    window.removeEventListener('online', online);
    unfocus?.();
    unsubscribe();
  };
}

const sleep = (ms: number) => new Promise<void>((resolve) => setTimeout(resolve, ms));

/**
 * Reads Drive's copy back: "same" when it holds what the store holds, "other"
 * when another device wrote since (the store is then not clean), "failed"
 * when it cannot be read.
 */
async function readBack(): Promise<'same' | 'other' | 'failed'> {
  const local = appStore.getState().data;
  try {
    const id = await syncFileId();
    if (id == null) return 'failed';
    const remote = await readSyncFile(id);
    if (fingerprint(purgeOld(remote)) === fingerprint(purgeOld(local))) return 'same';
  } catch {
    return 'failed';
  }
  if (lastSynced === local) lastSynced = null;
  return 'other';
}

/**
 * True once the local record set is known to be on Drive, within `ms`: a pass
 * ended with it, and Drive's copy read back afterwards holds it.
 */
export async function waitForCleanSync(ms = 20_000): Promise<boolean> {
  const deadline = now() + ms;
  let started = 0;
  const cleanOnDrive = async () => isClean() && (await readBack()) === 'same';
  while (now() < deadline) {
    if (running) {
      await sleep(100);
      continue;
    }
    if (isClean()) {
      const found = await readBack();
      if (found !== 'other') return found === 'same';
      continue;
    }
    if (started >= 3 || !syncAllowed()) return false;
    started++;
    const pass = syncNow(true);
    await Promise.race([pass, sleep(Math.max(0, deadline - now()))]);
    const state = appStore.getState().sync;
    if (state === 'error' || state === 'offline') return cleanOnDrive();
  }
  return !running && cleanOnDrive();
}

/** Forgets every pass's state (sign-out). */
export function resetSync(): void {
  lastSynced = null;
  rerun = false;
}
