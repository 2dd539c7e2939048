// The key-value store file "brisel.json". In the host it is the shell's store
// plug-in, which writes nothing until `storeSet` saves; outside it, local
// storage under "brisel:" + key.
import { now } from '../lib/clock';
import { call, COMMANDS } from './commands';
import { isDesktopHost } from './host';

const STORE_PATH = 'brisel.json';
const PREFIX = 'brisel:';

export interface StoreHandle {
  rid: number;
  /** The unreadable file the shell moved aside when it opened the store, if any. */
  movedAside: string | null;
}

let opening: Promise<StoreHandle> | null = null;

function openStore(): Promise<StoreHandle> {
  if (!opening) {
    opening = call(COMMANDS.storeLoad, { path: STORE_PATH });
    // A failed open is tried again on the next use.
    opening.catch(() => (opening = null));
  }
  return opening;
}

export interface StoreRead {
  value: unknown;
  /** Set when the saved copy could not be read and was kept aside under this name. */
  movedAside: string | null;
}

/** Reads a key and says whether an unreadable saved copy had to be kept aside. */
export async function storeRead(key: string): Promise<StoreRead> {
  if (isDesktopHost) {
    const handle = await openStore();
    const got = await call(COMMANDS.storeGet, { rid: handle.rid, key });
    return { value: got.exists ? got.value : undefined, movedAside: handle.movedAside };
  }
  let raw: string | null;
  try {
    raw = localStorage.getItem(PREFIX + key);
  } catch {
    return { value: undefined, movedAside: null };
  }
  if (raw === null) return { value: undefined, movedAside: null };
  try {
    return { value: JSON.parse(raw), movedAside: null };
  } catch {
    // Keep the unreadable text under another key so the next save cannot lose it.
    const aside = `${PREFIX}${key}.unreadable-${now()}`;
    try {
      localStorage.setItem(aside, raw);
      localStorage.removeItem(PREFIX + key);
      return { value: undefined, movedAside: aside };
    } catch {
      return { value: undefined, movedAside: null };
    }
  }
}

/** Writes every entry, then saves the file once. */
export async function storeSet(entries: Record<string, unknown>): Promise<void> {
  if (isDesktopHost) {
    const { rid } = await openStore();
    for (const [key, value] of Object.entries(entries)) {
      await call(COMMANDS.storeSet, { rid, key, value: value === undefined ? null : value });
    }
    await call(COMMANDS.storeSave, { rid });
    return;
  }
  for (const [key, value] of Object.entries(entries)) {
    try {
      localStorage.setItem(PREFIX + key, JSON.stringify(value));
    } catch {
      // storage full or refused: the next change writes again
    }
  }
}
