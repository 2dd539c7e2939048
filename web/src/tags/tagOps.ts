// Changing tags: their style records and the tags carried by items and notes.
import { normalizeTag } from '../model/sanitize';
import { now } from '../lib/clock';
import { getRecord, withRecord } from '../model/data';
import type { AppData, Item, Note, Tag } from '../model/types';
import { appStore } from '../store/appStore';
import { stampFor } from '../store/records';
import { liveTagRecord, tagColor, tagIcon } from './tagModel';

type Tagged = Item | Note;

/** Applies `change` to the tags of every non-deleted item and note that `pick` accepts, in one store change. */
function retag(pick: (r: Tagged) => boolean, change: (tags: string[], r: Tagged) => string[]): void {
  appStore.setState((s) => {
    let touched = false;
    const rewrite = <T extends Tagged>(map: Record<string, T>): Record<string, T> => {
      let out = map;
      for (const r of Object.values(map)) {
        if (r.deleted === true || !pick(r)) continue;
        const tags = change(r.tags ?? [], r);
        if (tags.length === (r.tags ?? []).length && tags.every((t, i) => t === r.tags![i])) continue;
        const next: T = { ...r, tags, updatedAt: stampFor(r) };
        if (!tags.length) delete next.tags;
        out = withRecord(out, r.id, next);
        touched = true;
      }
      return out;
    };
    const items = rewrite(s.data.items);
    const notes = rewrite(s.data.notes);
    return touched ? { data: { ...s.data, items, notes }, dirtyAt: now() } : null;
  });
}

function putTag(record: Tag): void {
  appStore.setState((s) => ({ data: { ...s.data, tags: withRecord(s.data.tags, record.id, record) }, dirtyAt: now() }));
}

export function saveTagStyle(name: string, style: { color?: string; icon?: string }): void {
  const data = appStore.getState().data;
  const prev = getRecord(data.tags, name);
  const icon = style.icon ?? prev?.icon ?? '';
  const record: Tag = { id: name, color: style.color || tagColor(data, name), updatedAt: stampFor(prev) };
  if (icon) record.icon = icon;
  putTag(record);
}

export function createTag(name: string, color: string, icon: string): void {
  saveTagStyle(name, { color, icon });
}

const uniq = (tags: string[]) => [...new Set(tags)];

export function renameTag(old: string, newText: string): boolean {
  const name = normalizeTag(newText);
  if (!name || name === old) return false;
  retag(
    (r) => r.tags?.includes(old) === true,
    (tags) => uniq(tags.map((t) => (t === old ? name : t))),
  );
  const data: AppData = appStore.getState().data;
  if (!liveTagRecord(data, name)) {
    const record: Tag = { id: name, color: tagColor(data, old), updatedAt: stampFor(getRecord(data.tags, name)) };
    const icon = tagIcon(data, old);
    if (icon) record.icon = icon;
    putTag(record);
  }
  const oldRecord = liveTagRecord(appStore.getState().data, old);
  if (oldRecord) putTag({ ...oldRecord, deleted: true, updatedAt: stampFor(oldRecord) });
  return true;
}

/** Removes the tag from every record; the answer puts it back on those that had it. */
export function removeTagEverywhere(name: string): () => void {
  const data = appStore.getState().data;
  const carried = (map: Record<string, Tagged>) =>
    Object.values(map).filter((r) => r.deleted !== true && r.tags?.includes(name)).map((r) => r.id);
  const had = new Set([...carried(data.items), ...carried(data.notes)]);
  retag(
    (r) => r.tags?.includes(name) === true,
    (tags) => tags.filter((t) => t !== name),
  );
  return () =>
    retag(
      (r) => had.has(r.id),
      (tags) => (tags.includes(name) ? tags : [...tags, name]),
    );
}

export function deleteTag(name: string): () => void {
  const undoTags = removeTagEverywhere(name);
  const record = liveTagRecord(appStore.getState().data, name);
  if (record) putTag({ ...record, deleted: true, updatedAt: stampFor(record) });
  return () => {
    undoTags();
    const now = getRecord(appStore.getState().data.tags, name);
    if (now && now.deleted) {
      const { deleted: _d, ...rest } = now;
      putTag({ ...rest, updatedAt: stampFor(now) });
    }
  };
}
