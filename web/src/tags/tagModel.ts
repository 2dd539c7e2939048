// Reading the tags ("Canales") out of the records: which exist, their
// colour and icon, what they carry.
import { normalizeTag } from '../model/sanitize';
import { COLORS, TAG_ICONS } from '../model/constants';
import { getRecord } from '../model/data';
import type { AppData, Item, ListType, Note, Tag } from '../model/types';
import { activeItems, activeNotes } from '../store/selectors';

export const TAG_COLORS: readonly string[] = Object.keys(COLORS).filter((k) => k !== 'gris');

export interface TagGroup {
  key: string;
  title: string;
  one: string;
  many: string;
}

export const TAG_GROUPS: readonly TagGroup[] = [
  { key: 'tareas', title: 'Tareas', one: 'una tarea', many: 'tareas' },
  { key: 'recordatorios', title: 'Recordatorios', one: 'un recordatorio', many: 'recordatorios' },
  { key: 'reuniones', title: 'Reuniones', one: 'una reunión', many: 'reuniones' },
  { key: 'rutinas', title: 'Rutinas', one: 'una rutina', many: 'rutinas' },
  { key: 'comidas', title: 'Comidas', one: 'una comida', many: 'comidas' },
  { key: 'cobros', title: 'Cobros', one: 'un cobro', many: 'cobros' },
];

const GROUP_OF: Partial<Record<ListType, string>> = {
  recordatorios: 'recordatorios',
  reuniones: 'reuniones',
  rutinas: 'rutinas',
  alimentacion: 'comidas',
  cobros: 'cobros',
};

/** The group key of a list type; every type not named elsewhere counts as a task. */
export function tagGroupOf(type: string | undefined): string {
  return (type && GROUP_OF[type as ListType]) || 'tareas';
}

export function tagHashColor(name: string): string {
  let h = 0;
  for (const ch of name) h = (Math.imul(h, 31) + ch.codePointAt(0)!) >>> 0;
  return TAG_COLORS[h % TAG_COLORS.length]!;
}

export function liveTagRecord(data: AppData, name: string): Tag | undefined {
  const record = getRecord(data.tags, name);
  return record && record.deleted !== true ? record : undefined;
}

export function tagColor(data: AppData, name: string): string {
  const color = liveTagRecord(data, name)?.color;
  return color && Object.hasOwn(COLORS, color) ? color : tagHashColor(name);
}

export function tagIcon(data: AppData, name: string): string {
  const icon = liveTagRecord(data, name)?.icon;
  return icon && TAG_ICONS.includes(icon) ? icon : '';
}

export interface TagEntry {
  name: string;
  items: number;
  notes: number;
}

const tagIndexCache = new WeakMap<AppData, TagEntry[]>();

export function tagIndex(data: AppData): TagEntry[] {
  const cached = tagIndexCache.get(data);
  if (cached) return cached;
  const map = new Map<string, TagEntry>();
  const entry = (name: string) => {
    let e = map.get(name);
    if (!e) map.set(name, (e = { name, items: 0, notes: 0 }));
    return e;
  };
  for (const item of activeItems(data)) for (const t of new Set(item.tags ?? [])) entry(t).items++;
  for (const note of activeNotes(data)) for (const t of new Set(note.tags ?? [])) entry(t).notes++;
  for (const record of Object.values(data.tags)) if (record.deleted !== true) entry(record.id);
  const list = [...map.values()].sort((a, b) => b.items + b.notes - (a.items + a.notes) || a.name.localeCompare(b.name));
  tagIndexCache.set(data, list);
  return list;
}

export function tagExists(data: AppData, name: string): boolean {
  return tagIndex(data).some((e) => e.name === name);
}

/** The query as a tag name: its tag form, or failing that the plain lower-cased text. */
export function tagQuery(text: string): string {
  return normalizeTag(text) || text.trim().toLowerCase().replace(/^#/, '');
}

export function tagSuggestions(data: AppData, query: string, exclude: readonly string[] = []): TagEntry[] {
  const candidates = tagIndex(data).filter((e) => !exclude.includes(e.name));
  const q = tagQuery(query);
  if (!q) return candidates.slice(0, 6);
  const starts = candidates.filter((e) => e.name.startsWith(q));
  const inside = candidates.filter((e) => !e.name.startsWith(q) && e.name.includes(q));
  return [...starts, ...inside].slice(0, 6);
}

export function taggedRecords(data: AppData, name: string): { items: Item[]; notes: Note[] } {
  return {
    items: activeItems(data).filter((i) => i.tags?.includes(name)),
    notes: activeNotes(data).filter((n) => n.tags?.includes(name)),
  };
}

export function countText(n: number): string {
  return n === 0 ? 'nada todavía' : n === 1 ? 'una cosa' : `${n} cosas`;
}

export function joinParts(parts: readonly string[]): string {
  if (parts.length < 2) return parts[0] ?? '';
  return parts.slice(0, -1).join(', ') + ' y ' + parts[parts.length - 1];
}

export function tagSummary(data: AppData, name: string): string {
  const { items, notes } = taggedRecords(data, name);
  const counts = new Map<string, number>();
  for (const item of items) {
    const key = tagGroupOf(getRecord(data.lists, item.listId)?.type);
    counts.set(key, (counts.get(key) ?? 0) + 1);
  }
  const parts: string[] = [];
  for (const g of TAG_GROUPS) {
    const n = counts.get(g.key) ?? 0;
    if (n) parts.push(n === 1 ? g.one : `${n} ${g.many}`);
  }
  if (notes.length) parts.push(notes.length === 1 ? 'una nota' : `${notes.length} notas`);
  return parts.length ? joinParts(parts) : 'nada todavía';
}
