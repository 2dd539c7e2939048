import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { getRecord } from '../../src/model/data';
import { appStore, initialState } from '../../src/store/appStore';
import { addList, go, set, toast } from '../../src/store/actions';
import { flushSave, loadSavedState, startAutosave } from '../../src/store/persist';
import { defaultSettings } from '../../src/store/settings';
import type { SavedState } from '../../src/store/types';

const NOW = new Date(2025, 5, 10, 12).getTime();
const DAY = 86_400_000;
const state = () => appStore.getState();
const reading = (value: unknown, movedAside: string | null = null) => async () => ({ value, movedAside });

let stops: (() => void)[] = [];
beforeEach(() => {
  vi.useFakeTimers({ now: NOW });
  appStore.setState(initialState());
  localStorage.clear();
});
afterEach(() => {
  stops.forEach((stop) => stop());
  stops = [];
  vi.useRealTimers();
});

describe('loading', () => {
  it('nothing stored leaves the defaults and marks the store loaded', async () => {
    await loadSavedState({ read: reading(undefined) });
    expect(state()).toMatchObject({ loaded: true, stage: 'welcome', account: null, view: null, sync: 'ok', toasts: [] });
    expect(state().settings).toEqual(defaultSettings());
  });

  it('overlays the saved state on the defaults', async () => {
    await loadSavedState({
      read: reading({
        stage: 'app',
        localOnly: true,
        data: JSON.parse('{"lists":{"__proto__":{"id":"__proto__","name":"raro"}},"items":null,"notes":{"nbroken1":null},"extra":{"k":1}}'),
        settings: { width: 320, place: 'top', notif: { rem: false }, quiet: { on: true } },
        calMode: 'month',
        focus: { len: 50 },
        timers: 'broken',
        notifs: [
          { id: 'n1', kind: 'info', title: 'a', at: NOW - 91 * DAY },
          { id: 'n2', kind: 'share', title: 'b', at: NOW - 200 * DAY },
          { id: 'n3', kind: 'info', title: 'c', at: NOW - DAY },
        ],
      }),
    });
    const s = state();
    expect(Object.keys(s.data)).toEqual(['folders', 'lists', 'items', 'notes', 'contacts', 'shares', 'templates', 'tags', 'extra']);
    expect(s.data.contacts).toEqual({});
    expect(s.data.items).toEqual({});
    // a damaged entry is not a record: kept, it would break every view of notes
    expect(s.data.notes).toEqual({});
    expect(getRecord(s.data.lists, '__proto__')).toEqual({ id: '__proto__', name: 'raro' });
    expect(s.settings).toMatchObject({ width: 320, place: 'top', side: 'right' });
    expect(s.settings.notif).toEqual({ ...defaultSettings().notif, rem: false });
    expect(s.settings.quiet).toEqual({ ...defaultSettings().quiet, on: true });
    expect(s.cal).toEqual({ mode: 'month', day: '2025-06-10' });
    expect(s.focus).toMatchObject({ phase: 'idle', len: 50, brk: 5 });
    expect(s.timers).toEqual([]);
    expect(s.notifs.map((n) => n.id)).toEqual(['n2', 'n3']);
    expect(s).toMatchObject({ stage: 'app', hidden: true, sync: 'local', view: 'today', loaded: true });
  });

  it.each([
    [{ stage: 'auth' }, true, false, 'welcome'],
    [{ stage: 'app', account: { name: 'A', email: 'a@x' } }, true, false, 'welcome'],
    [{ stage: 'app', account: { name: 'A', email: 'a@x' } }, true, true, 'app'],
    [{ stage: 'app', account: { name: 'A', email: 'a@x' } }, false, false, 'app'],
    [{ stage: 'setup', localOnly: true, account: { name: '', email: '' } }, true, false, 'setup'],
    [{ stage: 'nonsense' }, false, false, 'welcome'],
  ])('%j in host %s with a Google session %s loads as %s', async (saved, inHost, session, stage) => {
    await loadSavedState({ read: reading(saved), inHost, hasGoogleSession: async () => session });
    expect(state().stage).toBe(stage);
    if (stage === 'welcome') expect(state().account).toBeNull();
    else expect(state().account).toEqual((saved as { account: unknown }).account);
  });

  it('startCollapsed opens collapsed and without a view', async () => {
    await loadSavedState({ read: reading({ stage: 'app', localOnly: true, collapsed: false, settings: { startCollapsed: true } }) });
    expect(state()).toMatchObject({ collapsed: true, view: null });
  });

  it('tells the user when the unreadable saved file was kept aside', async () => {
    await loadSavedState({ read: reading(undefined, 'brisel.json.unreadable-20250610-120000') });
    expect(state().loaded).toBe(true);
    expect(state().toasts).toHaveLength(1);
    expect(state().toasts[0]).toMatchObject({ title: 'No se pudieron leer tus datos guardados', ms: 0 });
    expect(state().toasts[0]!.body).toContain('"brisel.json.unreadable-20250610-120000"');
  });

  it('when the store cannot be read at all, says so and saves nothing over it', async () => {
    const write = vi.fn(async () => {});
    stops.push(startAutosave(write));
    await loadSavedState({ read: () => Promise.reject('No se pudo apartar el almacén ilegible brisel.json: Permission denied') });
    expect(state().toasts[0]!.body).toBe(
      'No se pudo apartar el almacén ilegible brisel.json: Permission denied. Los cambios de esta sesión no se van a guardar.',
    );
    addList({ name: 'x', type: 'tareas' });
    await vi.advanceTimersByTimeAsync(1000);
    expect(write).not.toHaveBeenCalled();
  });
});

describe('saving', () => {
  async function loaded() {
    await loadSavedState({ read: reading(undefined) });
    const write = vi.fn(async (_s: SavedState) => {});
    stops.push(startAutosave(write));
    return write;
  }

  it('five changes within 100 ms give one save, 300 ms after the last', async () => {
    const write = await loaded();
    for (let i = 0; i < 5; i++) {
      addList({ name: `L${i}`, type: 'tareas' });
      await vi.advanceTimersByTimeAsync(25);
    }
    await vi.advanceTimersByTimeAsync(299 - 25);
    expect(write).not.toHaveBeenCalled();
    await vi.advanceTimersByTimeAsync(1);
    expect(write).toHaveBeenCalledTimes(1);
    expect(Object.keys(write.mock.calls[0]![0].data.lists)).toHaveLength(5);
    await vi.advanceTimersByTimeAsync(5000);
    expect(write).toHaveBeenCalledTimes(1);
  });

  it('a change of view, a toast or the sync state alone writes nothing', async () => {
    const write = await loaded();
    go('notes');
    toast('hola');
    set({ sync: 'syncing', noteQuery: 'x', modal: { k: 1 } });
    await vi.advanceTimersByTimeAsync(10_000);
    expect(write).not.toHaveBeenCalled();
  });

  it('loading itself writes nothing', async () => {
    const write = vi.fn(async () => {});
    stops.push(startAutosave(write));
    await loadSavedState({ read: reading({ stage: 'app', localOnly: true }) });
    await vi.advanceTimersByTimeAsync(1000);
    expect(write).not.toHaveBeenCalled();
  });

  it('writes the saved keys in their saved form', async () => {
    const write = await loaded();
    set({
      stage: 'auth',
      cal: { mode: 'month', day: '2025-06-10' },
      reminders: { a: { kind: 'item' }, b: { kind: 'event' } } as never,
      reminded: { a: 1, 'g|ev': 2 },
      notifs: [{ id: 'old', kind: 'info', title: 'a', at: NOW - 100 * DAY } as never, { id: 'new', kind: 'info', title: 'b', at: NOW } as never],
    });
    await vi.advanceTimersByTimeAsync(300);
    const saved = write.mock.calls[0]![0];
    expect(Object.keys(saved)).toEqual([
      'data', 'settings', 'account', 'stage', 'localOnly', 'collapsed', 'listMode', 'calMode', 'focus', 'timers', 'focusLog', 'notifs', 'reminders', 'reminded',
    ]);
    expect(saved).toMatchObject({ stage: 'welcome', calMode: 'month', reminded: { a: 1 } });
    expect(Object.keys(saved.reminders)).toEqual(['a']);
    expect(saved.notifs.map((n) => n.id)).toEqual(['new']);
  });

  it('a failed write is told once, tried again until it succeeds, and the toast then goes', async () => {
    const write = await loaded();
    write.mockRejectedValueOnce(new Error('No se pudo guardar brisel.json (escritura): No queda espacio en el dispositivo'));
    write.mockRejectedValueOnce('otra vez lleno');
    addList({ name: 'a', type: 'tareas' });
    await vi.advanceTimersByTimeAsync(300);
    expect(write).toHaveBeenCalledTimes(1);
    expect(state().toasts).toEqual([
      expect.objectContaining({
        title: 'No se pudieron guardar tus cambios',
        body: 'No se pudo guardar brisel.json (escritura): No queda espacio en el dispositivo. Lo vamos a seguir intentando.',
        ms: 0,
      }),
    ]);
    // A flush (the program quitting) tries the waiting retry at once and names the failure.
    expect(await flushSave()).toBe('otra vez lleno');
    expect(write).toHaveBeenCalledTimes(2);
    expect(state().toasts).toHaveLength(1);

    await vi.advanceTimersByTimeAsync(4999);
    expect(write).toHaveBeenCalledTimes(2);
    await vi.advanceTimersByTimeAsync(1);
    expect(write).toHaveBeenCalledTimes(3);
    expect(Object.keys(write.mock.calls[2]![0].data.lists)).toHaveLength(1);
    expect(state().toasts).toEqual([]);
    expect(await flushSave()).toBeNull();
    await vi.advanceTimersByTimeAsync(60_000);
    expect(write).toHaveBeenCalledTimes(3);
  });

  it('a flush writes the waiting save at once, waits for a write under way, and writes nothing when idle', async () => {
    const write = await loaded();
    await flushSave();
    expect(write).not.toHaveBeenCalled();

    addList({ name: 'a', type: 'tareas' });
    addList({ name: 'b', type: 'tareas' });
    await flushSave();
    expect(write).toHaveBeenCalledTimes(1);
    expect(Object.keys(write.mock.calls[0]![0].data.lists)).toHaveLength(2);
    await vi.advanceTimersByTimeAsync(1000);
    expect(write).toHaveBeenCalledTimes(1);

    let finish!: () => void;
    write.mockImplementationOnce(() => new Promise<void>((resolve) => (finish = resolve)));
    addList({ name: 'c', type: 'tareas' });
    await vi.advanceTimersByTimeAsync(300);
    let flushed = false;
    const flushing = flushSave().then(() => (flushed = true));
    await vi.advanceTimersByTimeAsync(0);
    expect(flushed).toBe(false);
    finish();
    await flushing;
    expect(write).toHaveBeenCalledTimes(2);
  });

  it('what is saved comes back on the next start (browser storage)', async () => {
    await loadSavedState();
    stops.push(startAutosave());
    set({ stage: 'app', localOnly: true });
    const id = addList({ name: 'Compras', type: 'tareas' });
    await vi.advanceTimersByTimeAsync(300);
    const saved = state().data;
    appStore.setState(initialState());
    await loadSavedState();
    expect(getRecord(state().data.lists, id)).toEqual(getRecord(saved.lists, id));
    expect(state()).toMatchObject({ stage: 'app', localOnly: true, view: 'today' });
  });
});
