import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { setClock } from '../../src/lib/clock';
import { emptyData, toRecordMap } from '../../src/model/data';
import type { AppData } from '../../src/model/types';
import { appStore, initialState } from '../../src/store/appStore';
import { PURGE_EVERY_MS, purgeLocalTrash, startLocalPurge, trashEntries } from '../../src/views/settings/trash';

const DAY = 86_400_000;
const NOW = Date.UTC(2026, 11, 17, 12);

function data(): AppData {
  return {
    ...emptyData(),
    lists: toRecordMap({ l1: { id: 'l1', name: 'Casa', deleted: true, updatedAt: NOW - 3 * DAY } }),
    items: toRecordMap({
      // Items of a deleted list are not deleted themselves: only the list shows.
      i1: { id: 'i1', listId: 'l1', title: 'Barrer', updatedAt: NOW - 4 * DAY },
      i2: { id: 'i2', listId: 'l2', title: 'Llamar', deleted: true, updatedAt: NOW - DAY },
      i3: { id: 'i3', listId: 'l2', title: 'Vieja', deleted: true, updatedAt: NOW - 30 * DAY - 1 },
    }),
    notes: toRecordMap({
      n1: { id: 'n1', title: '  ', deleted: true, updatedAt: NOW - 2 * DAY },
      n2: { id: 'n2', title: 'Justo 30', deleted: true, updatedAt: NOW - 30 * DAY },
    }),
  } as unknown as AppData;
}

beforeEach(() => setClock(() => NOW));
afterEach(() => {
  setClock(null);
  vi.useRealTimers();
});

describe('the trash', () => {
  it('lists deleted notes, items and lists, most recently deleted first', () => {
    expect(trashEntries(data()).map((e) => [e.kind, e.title])).toEqual([
      ['item', 'Llamar'],
      ['note', 'Nota sin título'],
      ['list', 'Casa'],
      ['note', 'Justo 30'],
      ['item', 'Vieja'],
    ]);
  });

  it.each([
    ['used without an account', { localOnly: true, account: null }, true],
    ['local with an empty account record', { localOnly: true, account: { name: '', email: '' } }, true],
    ['signed in: the Drive sync purges', { localOnly: false, account: { name: 'Ana', email: 'a@b.c' } }, false],
  ])('%s', (_name, who, purged) => {
    appStore.setState({ ...initialState(), ...who, loaded: true, data: data(), dirtyAt: 5 });
    expect(purgeLocalTrash()).toBe(purged ? 1 : 0);
    const items = appStore.getState().data.items;
    expect('i3' in items).toBe(!purged);
    // What is 30 days old to the millisecond stays, and live records never go.
    expect(Object.keys(appStore.getState().data.notes).sort()).toEqual(['n1', 'n2']);
    expect('i1' in items).toBe(true);
    expect(appStore.getState().dirtyAt).toBe(5);
  });

  it('purges once the state is loaded and again on the sync cadence', () => {
    vi.useFakeTimers();
    appStore.setState({ ...initialState(), localOnly: true, loaded: false, data: data() });
    const stop = startLocalPurge();
    expect('i3' in appStore.getState().data.items).toBe(true);
    appStore.setState({ loaded: true });
    expect('i3' in appStore.getState().data.items).toBe(false);
    const i2 = appStore.getState().data.items.i2!;
    setClock(() => NOW + 29 * DAY - 1);
    vi.advanceTimersByTime(PURGE_EVERY_MS);
    expect(appStore.getState().data.items.i2).toBe(i2);
    setClock(() => NOW + 29 * DAY + 1);
    vi.advanceTimersByTime(PURGE_EVERY_MS);
    expect('i2' in appStore.getState().data.items).toBe(false);
    stop();
  });
});
