// The actions this page offers on its own notices: finishing the item a
// reminder was about, and seeing the week from the weekly summary.
import { getRecord } from '../model/data';
import { habitGoal, habitLogged } from '../model/habits';
import type { AppData, Item } from '../model/types';
import { bumpHabit, toggleDone } from '../store/actions';
import { appStore } from '../store/appStore';
import type { Notif } from '../store/types';
import { openWeek } from './panel';

export interface NoticeAction {
  key: string;
  label: string;
  /** The main action. */
  pri?: boolean;
  run: () => void;
}

/** The live item and the type of its live list. */
export function liveItem(data: AppData, id: string | undefined): { item: Item; type: string } | null {
  const item = id ? getRecord(data.items, id) : undefined;
  if (!item || item.deleted) return null;
  const list = getRecord(data.lists, item.listId);
  if (!list || list.deleted) return null;
  return { item, type: list.type };
}

/** "Sumar 1" for a routine counted in steps, else "Hecho". */
export function habitDoneLabel(item: Item): string {
  return habitGoal(item) > 1 ? 'Sumar 1' : 'Hecho';
}

/** Marks the item done; one already done stays done (an action may run long after it was offered). */
export function finishItem(id: string): void {
  if (liveItem(appStore.getState().data, id)?.item.done === false) toggleDone(id);
}

export function reminderActions(n: Notif): NoticeAction[] {
  const found = liveItem(appStore.getState().data, n.ref);
  if (!found) return [];
  const { item, type } = found;
  if (type === 'rutinas') {
    if (habitLogged(item)) return [];
    return [{ key: 'done', label: habitDoneLabel(item), pri: true, run: () => void bumpHabit(item.id, 1) }];
  }
  if (item.done) return [];
  return [{ key: 'done', label: 'Hecho', pri: true, run: () => finishItem(item.id) }];
}

export function weekActions(n: Notif): NoticeAction[] {
  return n.ref === 'week' ? [{ key: 'week', label: 'Ver la semana', pri: true, run: openWeek }] : [];
}
