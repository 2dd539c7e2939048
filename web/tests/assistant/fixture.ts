// A store with the lists an order may land in, at a fixed moment.
import { vi } from 'vitest';
import { getRecord } from '../../src/model/data';
import type { Item } from '../../src/model/types';
import { addItem, addList } from '../../src/store/actions';
import { appStore, initialState } from '../../src/store/appStore';
import type { AppState } from '../../src/store/types';

/** Tuesday 2026-03-10, 11:00 local time. */
export const T0 = new Date(2026, 2, 10, 11, 0).getTime();
export const TODAY = '2026-03-10';
export const TOMORROW = '2026-03-11';

export function freshStore(at = T0, patch: Partial<AppState> = {}): void {
  vi.useFakeTimers();
  vi.setSystemTime(at);
  appStore.setState({ ...initialState(), stage: 'app', loaded: true, ...patch });
}

/** Tareas, Recordatorios and Rutinas with "Tomar agua" (8 vasos a day); answers their ids. */
export function withLists() {
  const tareas = addList({ name: 'Tareas', type: 'tareas' });
  const recordatorios = addList({ name: 'Recordatorios', type: 'recordatorios' });
  const rutinas = addList({ name: 'Rutinas', type: 'rutinas' });
  const agua = addItem(rutinas, 'Tomar agua', { goal: 8, unit: 'vasos' })!.id;
  return { tareas, recordatorios, rutinas, agua };
}

export const state = () => appStore.getState();
export const items = (): Item[] => Object.values(state().data.items);
export const item = (id: string) => getRecord(state().data.items, id)!;
export const newItems = (before: readonly string[]) => items().filter((i) => !before.includes(i.id));
