// Adding a task from a tag view, and the order its items show in.
import { TYPES } from '../model/constants';
import type { Item } from '../model/types';
import { addItem, addList, toast } from '../store/actions';
import { appStore } from '../store/appStore';
import { activeLists } from '../store/selectors';

/** The first live "tareas" list, made when there is none. */
export function defaultTaskList(): string {
  const found = activeLists(appStore.getState().data).find((l) => l.type === 'tareas');
  if (found) return found.id;
  const t = TYPES.tareas;
  const id = addList({ name: t.name, type: 'tareas', icon: t.icon, color: t.color, folderId: null });
  toast({ title: `Creé la lista «${t.name}»`, body: 'Ahí van las tareas que agregues desde un canal.' });
  return id;
}

export function addTaggedTask(tag: string, text: string): boolean {
  if (!text.trim()) return false;
  return addItem(defaultTaskList(), text, { tags: [tag] }) !== null;
}

/** Due date ascending with undated last, then time. */
export function byDate(a: Item, b: Item): number {
  if (a.due !== b.due) {
    if (!a.due) return 1;
    if (!b.due) return -1;
    return a.due < b.due ? -1 : 1;
  }
  return (a.time || '').localeCompare(b.time || '');
}
