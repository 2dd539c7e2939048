// "Desmarcar todo": every done item and subtask of a list back to not done.
import type { Item, List } from '../../model/types';
import { appStore } from '../../store/appStore';
import { updateRecord } from '../../store/records';
import { activeItems } from '../../store/selectors';

// Written as a whole: the item action would tie `done` to the status.
const put = (id: string, patch: Pick<Item, 'done' | 'status' | 'subs'>) => updateRecord('items', id, () => patch);

const marked = (i: Item) => i.done || i.status === 'done' || i.subs.some((s) => s.done);

function markedItems(listId: string): Item[] {
  return activeItems(appStore.getState().data).filter((i) => i.listId === listId && marked(i));
}

/** Whether the list offers "Desmarcar todo". */
export function canUncheck(list: List): boolean {
  return list.type !== 'rutinas' && list.type !== 'alimentacion' && markedItems(list.id).length > 0;
}

/** Unmarks the list; answers how many items changed and how to put them back. */
export function uncheckAll(listId: string): { count: number; undo: () => void } {
  const before = markedItems(listId).map((i) => ({ id: i.id, done: i.done, status: i.status, subs: i.subs }));
  for (const i of before) {
    put(i.id, { done: false, status: i.status === 'done' ? 'todo' : i.status, subs: i.subs.map((s) => ({ ...s, done: false })) });
  }
  return { count: before.length, undo: () => before.forEach((i) => put(i.id, { done: i.done, status: i.status, subs: i.subs })) };
}
