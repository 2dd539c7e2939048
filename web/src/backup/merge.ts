// Merging an imported record set: adds what is missing, keeps the newer copy
// of what both sides have, and never deletes.
import { getRecord, recordsOnly } from '../model/data';
import type { AppData, BaseRecord, RecordMap } from '../model/types';

function mergeInto<T extends BaseRecord>(current: RecordMap<T>, incoming: RecordMap<T>, keep: (r: T) => boolean = () => true): { map: RecordMap<T>; changed: number } {
  const map = recordsOnly<T>(current);
  let changed = 0;
  for (const id of Object.keys(incoming)) {
    const theirs = incoming[id]!;
    if (!keep(theirs)) continue;
    const mine = getRecord(map, id);
    // An incoming tombstone never deletes a record this computer has.
    if (!mine || (!theirs.deleted && theirs.updatedAt > mine.updatedAt)) {
      map[id] = theirs;
      changed++;
    }
  }
  return { map, changed };
}

export function mergeImport(current: AppData, incoming: Partial<AppData>): { data: AppData; changed: number } {
  let changed = 0;
  const merge = <T extends BaseRecord>(a: RecordMap<T>, b: RecordMap<T> | undefined, keep?: (r: T) => boolean) => {
    const r = mergeInto(a, b ?? {}, keep);
    changed += r.changed;
    return r.map;
  };
  const folders = merge(current.folders, incoming.folders);
  const lists = merge(current.lists, incoming.lists);
  for (const id of Object.keys(lists)) {
    const list = lists[id]!;
    if (list.folderId && !getRecord(folders, list.folderId)) lists[id] = { ...list, folderId: null };
  }
  const items = merge(current.items, incoming.items, (i) => getRecord(lists, i.listId) !== undefined);
  const notes = merge(current.notes, incoming.notes);
  for (const id of Object.keys(notes)) {
    const note = notes[id]!;
    if (note.listId && !getRecord(lists, note.listId)) notes[id] = { ...note, listId: null };
  }
  const contacts = merge(current.contacts, incoming.contacts);
  const templates = merge(current.templates, incoming.templates);
  const tags = merge(current.tags, incoming.tags);
  return { data: { ...current, folders, lists, items, notes, contacts, templates, tags }, changed };
}
