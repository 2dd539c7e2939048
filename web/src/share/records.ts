// A share's records as they travel: the local records under their rid, and
// incoming records merged back into the record set (each through the
// sanitiser of its type, newer copies only).
import { cleanItem, cleanList, cleanNote } from '../model/sanitize';
import { now } from '../lib/clock';
import { getRecord, mergeData, newId } from '../model/data';
import type { AppData, Item, List, Note, Share } from '../model/types';

export interface LocalRecord {
  rid: string;
  uat: number;
  value: Note | List | Item;
}

export interface IncomingRecord {
  rid: string;
  value: unknown;
}

/** The main record's rid of each kind. */
export const MAIN_RID = { note: 'n', list: 'l', item: 't' } as const;

export function shareRecords(share: Pick<Share, 'kind' | 'localId'>, data: AppData): LocalRecord[] {
  if (share.kind === 'note') {
    const note = getRecord(data.notes, share.localId);
    return note ? [{ rid: 'n', uat: note.updatedAt, value: { ...note, pinned: false, listId: null } }] : [];
  }
  if (share.kind === 'item') {
    const item = getRecord(data.items, share.localId);
    return item ? [{ rid: 't', uat: item.updatedAt, value: item }] : [];
  }
  const list = getRecord(data.lists, share.localId);
  if (!list) return [];
  const out: LocalRecord[] = [{ rid: 'l', uat: list.updatedAt, value: { ...list, folderId: null, order: 0 } }];
  for (const item of Object.values(data.items)) {
    if (item.listId === share.localId) out.push({ rid: 'i:' + item.id, uat: item.updatedAt, value: item });
  }
  return out;
}

/**
 * An incoming value with its time no later than the one the service gave it:
 * the service bounds the times it takes by its clock, and a copy kept with
 * the later time from inside the value would look like a local change and be
 * pushed back over newer edits.
 */
export function atServiceTime(value: Record<string, unknown>, uat: number): Record<string, unknown> {
  return typeof value.updatedAt === 'number' && uat > 0 && value.updatedAt > uat ? { ...value, updatedAt: uat } : value;
}

/** Where the local record behind a rid is kept, or null for a rid this share does not hold. */
export function localPlaceOf(
  share: Pick<Share, 'kind' | 'localId'>,
  rid: string,
): { name: 'notes' | 'lists' | 'items'; id: string } | null {
  if (rid === MAIN_RID[share.kind]) return { name: share.kind === 'note' ? 'notes' : share.kind === 'list' ? 'lists' : 'items', id: share.localId };
  if (share.kind === 'list' && rid.startsWith('i:')) return { name: 'items', id: rid.slice(2) };
  return null;
}

/** The first live list of type "tareas", made when there is none. */
function taskListId(data: AppData, made: Record<string, List>): string {
  const found = Object.values(data.lists).find((l) => !l.deleted && l.type === 'tareas') ?? Object.values(made)[0];
  if (found) return found.id;
  const list: List = {
    id: newId('l'),
    name: 'Tareas',
    type: 'tareas',
    icon: 'listTodo',
    color: 'violeta',
    folderId: null,
    order: Object.keys(data.lists).length,
    updatedAt: now(),
  };
  made[list.id] = list;
  return list.id;
}

export function applyShareRecords(share: Pick<Share, 'kind' | 'localId'>, records: IncomingRecord[], data: AppData): AppData {
  const notes: Record<string, Note> = {};
  const lists: Record<string, List> = {};
  const items: Record<string, Item> = {};
  const madeLists: Record<string, List> = {};
  for (const { rid, value } of records) {
    if (share.kind === 'note' && rid === 'n') {
      const note = cleanNote(value);
      if (!note || note.id !== share.localId) continue;
      const local = getRecord(data.notes, note.id);
      notes[note.id] = { ...note, pinned: local?.pinned ?? false, listId: local?.listId ?? null };
    } else if (share.kind === 'item' && rid === 't') {
      const id = (value as { id?: unknown } | null)?.id;
      if (id !== share.localId) continue;
      const local = getRecord(data.items, share.localId);
      const item = cleanItem(value, local?.listId ?? taskListId(data, madeLists));
      if (item) items[item.id] = item;
    } else if (share.kind === 'list' && rid === 'l') {
      const list = cleanList(value);
      if (!list || list.id !== share.localId) continue;
      const local = getRecord(data.lists, list.id);
      lists[list.id] = { ...list, folderId: local?.folderId ?? null, order: local?.order ?? Object.keys(data.lists).length };
    } else if (share.kind === 'list' && rid.startsWith('i:')) {
      const item = cleanItem(value, share.localId);
      if (!item || rid !== 'i:' + item.id) continue;
      const local = getRecord(data.items, item.id);
      if (local && local.listId !== share.localId) continue;
      items[item.id] = item;
    }
  }
  // A list made for an incoming item goes in only when the item does.
  const made = Object.values(items).some((i) => madeLists[i.listId]) ? madeLists : {};
  return mergeData(data, { notes, lists: { ...lists, ...made }, items });
}
