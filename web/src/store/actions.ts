// The actions that change the user's records. Every record written is
// stamped with `updatedAt` and sets `dirtyAt` in the same store change.
import { osKind } from '../bridge/host';
import { extractHashtags } from '../model/sanitize';
import { now } from '../lib/clock';
import { SUGGESTED, TYPES } from '../model/constants';
import { newId } from '../model/data';
import { newItem } from '../model/item';
import { noteFromText } from '../model/noteText';
import { localDate } from '../model/dates';
import { habitCount, habitGoal, habitLogged, habitProgress } from '../model/habits';
import type { Folder, Item, List, ListType, Note } from '../model/types';
import { appStore } from './appStore';
import { countRecords, putRecord, readRecord, updateRecord } from './records';
import { syncsAcrossDevices } from './selectors';
import { toast } from './toasts';

export { set, setSettings, go, closeDetail, flashMood } from './uiActions';
export { toast, dismissToast } from './toasts';
export { clearSeenNews } from './seenNews';

// Fields a caller may not choose for a new record.
type Stamped = 'id' | 'createdAt' | 'updatedAt';

function withoutStamps<T extends object>(fields: T | undefined): Omit<T, Stamped> {
  if (!fields) return {} as Omit<T, Stamped>;
  const { id: _id, createdAt: _c, updatedAt: _u, ...rest } = fields as T & Record<Stamped, unknown>;
  return rest;
}

export function addFolder(name: string): string {
  const folder: Folder = { id: newId('f'), name, open: true, order: countRecords('folders'), updatedAt: now() };
  putRecord('folders', folder);
  return folder.id;
}

export function toggleFolder(id: string): void {
  updateRecord('folders', id, (f) => ({ open: !f.open }));
}

export interface ListFields {
  name: string;
  type: ListType;
  icon?: string;
  color?: string;
  folderId?: string | null;
}

export function addList(fields: ListFields): string {
  const list: List = {
    id: newId('l'),
    name: fields.name,
    type: fields.type,
    icon: fields.icon ?? TYPES[fields.type].icon,
    color: fields.color ?? TYPES[fields.type].color,
    folderId: fields.folderId ?? null,
    order: countRecords('lists'),
    updatedAt: now(),
  };
  putRecord('lists', list);
  return list.id;
}

export function updateList(id: string, patch: Partial<List>): void {
  updateRecord('lists', id, () => patch);
}

export function deleteList(id: string): void {
  updateRecord('lists', id, () => ({ deleted: true }));
}

const DUE_TODAY: readonly ListType[] = ['rutinas', 'alimentacion', 'reuniones', 'recordatorios', 'economia'];

export function addItem(listId: string, text: string, fields?: Partial<Item>): Item | null {
  const list = readRecord('lists', listId);
  if (!list || typeof text !== 'string' || !text.trim()) return null;
  const found = extractHashtags(text);
  const given = withoutStamps(fields);
  const tags = [...new Set([...(Array.isArray(given.tags) ? given.tags : []), ...found.tags])];
  const item = newItem({
    listId,
    title: found.title,
    due: DUE_TODAY.includes(list.type) ? localDate() : null,
    device: osKind,
    ...(list.type === 'rutinas' ? { repeat: 'Diaria', goal: 1, unit: '', counts: {}, nudge: 0 } : {}),
    ...given,
  });
  if (tags.length) item.tags = tags;
  if (item.status === 'done') item.done = true;
  putRecord('items', item);
  return item;
}

export function updateItem(id: string, patch: Partial<Item>): void {
  updateRecord('items', id, () => ('status' in patch ? { ...patch, done: patch.status === 'done' } : patch));
}

function isRoutine(item: Item): boolean {
  return readRecord('lists', item.listId)?.type === 'rutinas';
}

export function toggleDone(id: string): void {
  const item = readRecord('items', id);
  if (!item) return;
  if (isRoutine(item)) {
    updateItem(id, habitProgress(item, habitLogged(item) ? 0 : habitGoal(item)));
    return;
  }
  const done = !item.done;
  const status: Item['status'] = done ? 'done' : item.status === 'done' ? 'todo' : item.status;
  updateRecord('items', id, () => ({ done, status }));
}

export function toggleRoutineDay(id: string, day: string): void {
  const item = readRecord('items', id);
  if (!item || !isRoutine(item)) return;
  updateItem(id, habitProgress(item, habitLogged(item, day) ? 0 : habitGoal(item), day));
}

/** Adds `amount` to today's count; answers whether this step reached today's goal. */
export function bumpHabit(id: string, amount: number): boolean {
  const item = readRecord('items', id);
  if (!item) return false;
  const before = habitLogged(item);
  const patch = habitProgress(item, habitCount(item) + amount);
  updateItem(id, patch);
  return !before && patch.log.includes(localDate());
}

export function deleteItem(id: string): void {
  updateRecord('items', id, () => ({ deleted: true }));
}

export function addNote(fields?: Partial<Note>): string {
  const at = now();
  const note: Note = {
    id: newId('n'),
    title: '',
    html: '',
    pinned: false,
    listId: null,
    files: [],
    device: osKind,
    createdAt: at,
    updatedAt: at,
    ...withoutStamps(fields),
  };
  putRecord('notes', note);
  return note.id;
}

/** A captured text as a new note, titled with its start and holding the whole text. */
export function saveAsNote(text: string, escape?: (text: string) => string): void {
  addNote(noteFromText(text, escape));
}

export function updateNote(id: string, patch: Partial<Note>): void {
  updateRecord('notes', id, () => ({ ...patch, device: osKind }));
}

export function deleteNote(id: string): void {
  updateRecord('notes', id, () => ({ deleted: true }));
}

export function duplicateNote(id: string): string | null {
  const note = readRecord('notes', id);
  if (!note) return null;
  return addNote({
    title: note.title ? note.title + ' (copia)' : '',
    html: note.html,
    listId: note.listId,
    files: note.files.map((f) => ({ ...f })),
  });
}

/**
 * What a restore brought back: `list` is the task's list when it was in the
 * trash too and came back with it; null when nothing could be restored where
 * the user sees it (a task whose list is gone for good).
 */
export type Restored = { list: List | null } | null;

export function restore(kind: string, id: string): Restored {
  if (kind !== 'item') {
    return updateRecord(kind === 'note' ? 'notes' : 'lists', id, () => ({ deleted: false })) && { list: null };
  }
  const item = readRecord('items', id);
  const list = item && readRecord('lists', item.listId);
  // A task shows only inside its list: the list comes back with it.
  if (!list) return null;
  const back = list.deleted ? updateRecord('lists', list.id, () => ({ deleted: false })) : null;
  updateRecord('items', id, () => ({ deleted: false }));
  return { list: back };
}

const WORK: readonly ListType[] = ['reuniones', 'trabajos', 'cobros'];
const PERSONAL: readonly ListType[] = ['rutinas', 'alimentacion', 'economia', 'recordatorios'];

/** Creates the lists chosen in onboarding, work and personal ones in their folders. */
export function createSuggestedLists(): void {
  const suggest = appStore.getState().suggest;
  const chosen = SUGGESTED.filter((type) => suggest[type] === true);
  if (!chosen.length) return;
  const work = chosen.some((t) => WORK.includes(t)) ? addFolder('Trabajo') : null;
  const personal = chosen.some((t) => PERSONAL.includes(t)) ? addFolder('Personal') : null;
  for (const type of chosen) {
    const folderId = WORK.includes(type) ? work : PERSONAL.includes(type) ? personal : null;
    const t = TYPES[type];
    addList({ name: t.name, type, icon: t.icon, color: t.color, folderId });
  }
}

/** Pauses the sync, or resumes it; without an account there is none, and the user is told so. */
export function flipSyncPause(): void {
  if (!syncsAcrossDevices(appStore.getState())) {
    toast({
      title: 'No hay nada que sincronizar',
      body: 'Usás Brisel sin cuenta: tus datos se guardan solo en este equipo. Para tenerlos en otros equipos, volvé a la bienvenida (Ajustes › Cuenta y equipos) y entrá con Google.',
    });
    return;
  }
  const paused = appStore.getState().sync === 'paused';
  appStore.setState({ sync: paused ? 'ok' : 'paused' });
  toast(paused ? 'Sincronización reanudada' : 'Sincronización en pausa');
}
