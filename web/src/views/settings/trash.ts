// The trash: deleted notes, items and lists, and the purge of old tombstones
// on a computer that no Drive sync purges.
import { hasOld, purgeOld } from '../../model/data';
import type { AppData } from '../../model/types';
import { appStore } from '../../store/appStore';
import type { AppState } from '../../store/types';

export interface TrashEntry {
  kind: 'note' | 'item' | 'list';
  id: string;
  title: string;
  /** When it was deleted: the record's last change. */
  at: number;
}

export const TRASH_DAYS = 30;
export const KIND_LABEL = { note: 'Nota', item: 'Tarea', list: 'Lista' } as const;
export const KIND_ICON = { note: 'fileText', item: 'listTodo', list: 'list' } as const;

/** Every deleted note, item and list, most recently deleted first. */
export function trashEntries(data: AppData): TrashEntry[] {
  const out: TrashEntry[] = [];
  for (const n of Object.values(data.notes)) if (n?.deleted) out.push({ kind: 'note', id: n.id, title: n.title?.trim() || 'Nota sin título', at: n.updatedAt });
  for (const i of Object.values(data.items)) if (i?.deleted) out.push({ kind: 'item', id: i.id, title: i.title, at: i.updatedAt });
  for (const l of Object.values(data.lists)) if (l?.deleted) out.push({ kind: 'list', id: l.id, title: l.name, at: l.updatedAt });
  return out.sort((a, b) => b.at - a.at);
}

/** Whether this computer's data is purged by nothing else: no account means no Drive sync pass. */
export function purgesLocally(s: Pick<AppState, 'localOnly' | 'account'>): boolean {
  return s.localOnly || s.account == null;
}

const count = (data: AppData) =>
  Object.values(data).reduce((n, map) => n + Object.keys(map as object).length, 0);

/** Drops the tombstones older than 30 days from the store; answers how many went. */
export function purgeLocalTrash(): number {
  const s = appStore.getState();
  // Runs every 20 s at rest: a look first, the copy only when something goes.
  if (!s.loaded || !purgesLocally(s) || !hasOld(s.data, TRASH_DAYS)) return 0;
  const kept = purgeOld(s.data, TRASH_DAYS);
  const gone = count(s.data) - count(kept);
  // Forgetting a record for good is not a change to sync: `dirtyAt` stays.
  if (gone > 0) appStore.setState({ data: kept });
  return gone;
}

// The same cadence a Drive sync pass runs on.
export const PURGE_EVERY_MS = 20_000;

/** Purges at once and then on the sync cadence, while the main window runs. */
export function startLocalPurge(): () => void {
  purgeLocalTrash();
  const timer = setInterval(purgeLocalTrash, PURGE_EVERY_MS);
  const off = appStore.subscribe((s, prev) => {
    if (s.loaded && !prev.loaded) purgeLocalTrash();
  });
  return () => {
    clearInterval(timer);
    off();
  };
}
