// Merging an imported record set: adds what is missing, keeps the newer copy
// of what both sides have, and never deletes.
import { getRecord, recordsOnly } from '../model/data';
import type { AppData, BaseRecord, RecordMap } from '../model/types';
import type { DamagedIds } from './validators';

interface Merged<T> {
  map: RecordMap<T>;
  changed: number;
  skipped: number;
}

function mergeInto<T extends BaseRecord>(
  current: RecordMap<T>,
  incoming: RecordMap<T>,
  damaged: readonly string[] = [],
  keep: (r: T) => boolean = () => true,
): Merged<T> {
  const map = recordsOnly<T>(current);
  const bad = new Set(damaged);
  let changed = 0;
  let skipped = 0;
  for (const id of Object.keys(incoming)) {
    const theirs = incoming[id]!;
    if (!keep(theirs)) continue;
    const mine = getRecord(map, id);
    // An incoming tombstone never deletes a record this computer has.
    if (mine && (theirs.deleted || theirs.updatedAt <= mine.updatedAt)) continue;
    // A copy without a readable name never blanks the one this computer has.
    if (mine && bad.has(id)) {
      skipped++;
      continue;
    }
    map[id] = theirs;
    changed++;
  }
  return { map, changed, skipped };
}

/** `changed` counts the records added or replaced, `skipped` the damaged ones left out. */
export function mergeImport(current: AppData, incoming: Partial<AppData>, damaged: DamagedIds = {}): { data: AppData; changed: number; skipped: number } {
  let changed = 0;
  let skipped = 0;
  const merge = <T extends BaseRecord>(a: RecordMap<T>, b: RecordMap<T> | undefined, bad?: readonly string[], keep?: (r: T) => boolean) => {
    const r = mergeInto(a, b ?? {}, bad, keep);
    changed += r.changed;
    skipped += r.skipped;
    return r.map;
  };
  const folders = merge(current.folders, incoming.folders, damaged.folders);
  const lists = merge(current.lists, incoming.lists, damaged.lists);
  for (const id of Object.keys(lists)) {
    const list = lists[id]!;
    if (list.folderId && !getRecord(folders, list.folderId)) lists[id] = { ...list, folderId: null };
  }
  const items = merge(current.items, incoming.items, damaged.items, (i) => getRecord(lists, i.listId) !== undefined);
  const notes = merge(current.notes, incoming.notes, damaged.notes);
  for (const id of Object.keys(notes)) {
    const note = notes[id]!;
    if (note.listId && !getRecord(lists, note.listId)) notes[id] = { ...note, listId: null };
  }
  const contacts = merge(current.contacts, incoming.contacts, damaged.contacts);
  const templates = merge(current.templates, incoming.templates, damaged.templates);
  const tags = merge(current.tags, incoming.tags);
  return { data: { ...current, folders, lists, items, notes, contacts, templates, tags }, changed, skipped };
}
