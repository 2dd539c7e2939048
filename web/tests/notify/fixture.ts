// A store with one list of each kind the reminders care about, at a fixed time.
import { vi } from 'vitest';
import { addItem, addList } from '../../src/store/actions';
import { appStore, initialState } from '../../src/store/appStore';
import type { Item } from '../../src/model/types';
import type { AppState, Settings } from '../../src/store/types';

export const state = () => appStore.getState();

/** Local time; month counted from 1. */
export const at = (y: number, mo: number, d: number, h = 0, mi = 0, s = 0) => new Date(y, mo - 1, d, h, mi, s).getTime();

export function setTime(t: number): void {
  vi.setSystemTime(t);
}

export function fresh(t: number, patch: Partial<AppState> = {}): { tasks: string; meetings: string; routines: string } {
  vi.useFakeTimers({ now: t });
  vi.setSystemTime(t);
  appStore.setState({ ...initialState(), loaded: true, stage: 'app', ...patch });
  return {
    tasks: addList({ name: 'Tareas', type: 'tareas' }),
    meetings: addList({ name: 'Reuniones', type: 'reuniones' }),
    routines: addList({ name: 'Rutinas', type: 'rutinas' }),
  };
}

export function item(listId: string, title: string, fields: Partial<Item>): Item {
  return addItem(listId, title, fields)!;
}

export function settings(patch: Partial<Settings>): void {
  appStore.setState((s) => ({ settings: { ...s.settings, ...patch } }));
}

export const sayToasts = () => state().toasts.filter((t) => t.say);
