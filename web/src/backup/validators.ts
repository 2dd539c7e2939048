// Record validators of backup files: whatever a file holds, what comes out
// keeps the limits of the data model. Every record keeps its time (never later
// than now) and its deletion mark, so a deleted record stays deleted and an
// old copy never wins over a newer edit.
import { cleanItem, cleanList, cleanNote, cleanTags, cleanText, clampNumber, normalizeTag, validId } from '../model/sanitize';
import { COLORS, isListType, LIST_ICONS, TAG_ICONS, TYPES } from '../model/constants';
import { isPlainObject, recordMap } from '../model/data';
import type { BaseRecord, Contact, Folder, Item, List, Note, RecordMap, Tag, Template, TemplateItem } from '../model/types';
import { now } from '../lib/clock';

const MAX_RECORDS = 100_000;

/** The fields that name a record of each kind. */
export const NAME_FIELDS = { folders: ['name'], lists: ['name'], items: ['title'], notes: ['title'], contacts: ['first', 'last'], templates: ['name'] } as const;
export type NamedKind = keyof typeof NAME_FIELDS;

/**
 * Ids, per kind, of the file's records whose name or title is not text (a
 * damaged or hand-edited copy): such a record may come in as new, but never
 * replaces one this computer has.
 */
export type DamagedIds = Partial<Record<NamedKind, string[]>>;

const num = (value: unknown) => (typeof value === 'number' && Number.isFinite(value) ? value : 0);

/** The file's time, not later than now, and the deletion mark only when exactly true. */
export function stamped<T extends BaseRecord>(record: T, value: Record<string, unknown>): T {
  const out = { ...record, updatedAt: clampNumber(value.updatedAt, 0, now(), 0) };
  if (value.deleted === true) out.deleted = true;
  else delete out.deleted;
  return out;
}

/**
 * Each value validated and kept under the id its validation gives; at most
 * 100,000. `damaged` collects the ids whose `nameFields` are not all text.
 */
export function mapRecords<T extends BaseRecord>(
  value: unknown,
  validate: (v: Record<string, unknown>) => T | null,
  nameFields: readonly string[] = [],
  damaged: string[] = [],
): RecordMap<T> {
  const out = recordMap<T>();
  if (!isPlainObject(value)) return out;
  let seen = 0;
  for (const key of Object.keys(value)) {
    if (seen++ >= MAX_RECORDS) break;
    const v = value[key];
    if (!isPlainObject(v)) continue;
    const record = validate(v);
    if (!record) continue;
    out[record.id] = stamped(record, v);
    if (nameFields.some((f) => typeof v[f] !== 'string')) damaged.push(record.id);
  }
  return out;
}

export function listIn(v: Record<string, unknown>): List | null {
  const list = cleanList(v);
  if (!list) return null;
  return { ...list, name: cleanText(v.name, 120) || 'Lista', folderId: validId(v.folderId), order: num(v.order) };
}

export function itemIn(v: Record<string, unknown>): Item | null {
  const listId = validId(v.listId);
  return listId ? cleanItem(v, listId) : null;
}

export function noteIn(v: Record<string, unknown>): Note | null {
  const note = cleanNote(v);
  return note && { ...note, pinned: v.pinned === true, listId: validId(v.listId) };
}

export function folderIn(v: Record<string, unknown>): Folder | null {
  const id = validId(v.id);
  if (!id) return null;
  return { id, updatedAt: 0, name: cleanText(v.name, 120) || 'Carpeta', open: v.open !== false, order: num(v.order) };
}

export function contactIn(v: Record<string, unknown>): Contact | null {
  const id = validId(v.id);
  if (!id) return null;
  const contact: Contact = {
    id,
    updatedAt: 0,
    first: cleanText(v.first, 120),
    last: cleanText(v.last, 120),
    company: cleanText(v.company, 160),
    email: cleanText(v.email, 200),
    phone: cleanText(v.phone, 60),
    desc: cleanText(v.desc, 4000),
    createdAt: num(v.createdAt),
  };
  if (typeof v.gid === 'string') contact.gid = cleanText(v.gid, 200);
  return contact;
}

function templateItemIn(value: unknown): TemplateItem | null {
  if (!isPlainObject(value)) return null;
  const title = cleanText(value.title, 300);
  if (!title) return null;
  const subs = (Array.isArray(value.subs) ? value.subs.slice(0, 200) : [])
    .map((s) => ({ t: cleanText(isPlainObject(s) ? s.t : '', 300), done: false }))
    .filter((s) => s.t !== '');
  const item: TemplateItem = { title, desc: cleanText(value.desc, 4000), subs };
  const tags = cleanTags(value.tags);
  if (tags.length) item.tags = tags;
  return item;
}

export function templateIn(v: Record<string, unknown>): Template | null {
  const id = validId(v.id);
  if (!id) return null;
  const type = isListType(v.type) ? v.type : 'personalizada';
  const items = (Array.isArray(v.items) ? v.items.slice(0, 500) : []).map(templateItemIn).filter((i): i is TemplateItem => i !== null);
  return {
    id,
    updatedAt: 0,
    name: cleanText(v.name, 80) || 'Plantilla',
    type,
    icon: typeof v.icon === 'string' && LIST_ICONS.includes(v.icon) ? v.icon : TYPES[type].icon,
    color: typeof v.color === 'string' && Object.hasOwn(COLORS, v.color) ? v.color : TYPES[type].color,
    items,
    createdAt: num(v.createdAt),
  };
}

export function tagIn(v: Record<string, unknown>): Tag | null {
  const id = normalizeTag(v.id);
  if (!id || typeof v.color !== 'string' || !Object.hasOwn(COLORS, v.color)) return null;
  const tag: Tag = { id, updatedAt: 0, color: v.color };
  if (typeof v.icon === 'string' && TAG_ICONS.includes(v.icon)) tag.icon = v.icon;
  return tag;
}
