// Views of the record set. The lists are computed once per record set: a
// change of `data` makes a new object, so its identity is the cache key.
import { getRecord, isPlainObject } from '../model/data';
import type { AppData, Folder, Item, List, Note, Share, ShareNews } from '../model/types';

function memo<T>(compute: (data: AppData) => T): (data: AppData) => T {
  const cache = new WeakMap<AppData, T>();
  return (data) => {
    let value = cache.get(data);
    if (value === undefined) {
      value = compute(data);
      cache.set(data, value);
    }
    return value;
  };
}

const live = <T extends { deleted?: boolean }>(map: Record<string, T>): T[] =>
  Object.values(map).filter((r) => r.deleted !== true);

const byOrder = (a: { order: number }, b: { order: number }) => a.order - b.order;

/** Whether the records travel to the user's other computers: a Google account, not local use. */
export const syncsAcrossDevices = (s: { account: unknown; localOnly: boolean }): boolean => s.account != null && !s.localOnly;

export const activeLists = memo((data): List[] => live(data.lists).sort(byOrder));
export const activeFolders = memo((data): Folder[] => live(data.folders).sort(byOrder));

export const activeItems = memo((data): Item[] =>
  live(data.items).filter((item) => {
    const list = getRecord(data.lists, item.listId);
    return list !== undefined && list.deleted !== true;
  }),
);

export const activeNotes = memo((data): Note[] => live(data.notes));
export const activeShares = memo((data): Share[] => live(data.shares));

export const liveShares = memo((data): Share[] => live(data.shares).filter((s) => s.status === 'active' && !!s.sid));

export function isShared(data: AppData, kind: string, localId: string): boolean {
  return liveShares(data).some((s) => s.kind === kind && s.localId === localId);
}

/** The item, note or list with that id exists and is not deleted. */
export function recordAlive(data: AppData, id: string): boolean {
  const r = getRecord(data.items, id) ?? getRecord(data.notes, id) ?? getRecord(data.lists, id);
  return r !== undefined && r.deleted !== true;
}

export function shareNewsFor(data: AppData, id: string): ShareNews | null {
  for (const share of liveShares(data)) {
    const news = getRecord(isPlainObject(share.news) ? share.news : undefined, id);
    if (news) return news;
  }
  return null;
}

/** The share's news entries whose record is alive, as [record id, news]. */
export function liveNews(data: AppData, share: Share): [string, ShareNews][] {
  if (!isPlainObject(share.news)) return [];
  return Object.entries(share.news).filter(([id]) => recordAlive(data, id));
}

export function listHasNews(data: AppData, listId: string): boolean {
  return liveShares(data).some((share) => {
    if (share.kind === 'list') return share.localId === listId && liveNews(data, share).length > 0;
    if (share.kind === 'item') {
      return getRecord(data.items, share.localId)?.listId === listId && liveNews(data, share).length > 0;
    }
    return false;
  });
}
