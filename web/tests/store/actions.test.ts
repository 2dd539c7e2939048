import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { setClock } from '../../src/lib/clock';
import { getRecord, toRecordMap } from '../../src/model/data';
import type { Item } from '../../src/model/types';
import { appStore, initialState } from '../../src/store/appStore';
import * as A from '../../src/store/actions';

const T0 = new Date(2025, 5, 10, 12).getTime(); // 2025-06-10
const TODAY = '2025-06-10';
let clock = T0;

const state = () => appStore.getState();
const item = (id: string) => getRecord(state().data.items, id)!;
const list = (id: string) => getRecord(state().data.lists, id)!;

beforeEach(() => {
  clock = T0;
  setClock(() => clock);
  appStore.setState(initialState());
});
afterEach(() => setClock(null));

describe('record stamps', () => {
  it('every change stamps updatedAt and dirtyAt in one store change', () => {
    const id = A.addList({ name: 'Casa', type: 'tareas' });
    clock += 1000;
    const changes = vi.fn();
    const off = appStore.subscribe(changes);
    A.updateList(id, { name: 'Hogar' });
    off();
    expect(changes).toHaveBeenCalledTimes(1);
    expect(list(id)).toMatchObject({ name: 'Hogar', updatedAt: T0 + 1000 });
    expect(state().dirtyAt).toBe(T0 + 1000);
  });

  it('a change on a computer whose clock is behind still comes out newer than the record', () => {
    const id = A.addFolder('F');
    appStore.setState((s) => ({
      data: { ...s.data, folders: toRecordMap({ [id]: { ...getRecord(s.data.folders, id)!, updatedAt: T0 + 60_000 } }) },
    }));
    A.toggleFolder(id);
    expect(getRecord(state().data.folders, id)).toMatchObject({ open: false, updatedAt: T0 + 60_001 });
  });

  it('actions on unknown ids change nothing', () => {
    const before = state();
    A.updateItem('inope000', { title: 'x' });
    A.toggleDone('inope000');
    A.deleteNote('nnope000');
    A.restore('list', 'lnope000');
    A.toggleFolder('constructor');
    A.updateList('__proto__', { name: 'x' });
    expect(state()).toBe(before);
    expect(A.bumpHabit('inope000', 1)).toBe(false);
    expect(A.duplicateNote('nnope000')).toBeNull();
  });

  it('order counts tombstones; delete and restore keep the record', () => {
    const a = A.addList({ name: 'A', type: 'tareas' });
    A.deleteList(a);
    const b = A.addList({ name: 'B', type: 'economia', folderId: 'fx' });
    expect(list(b)).toMatchObject({ order: 1, icon: 'wallet', color: 'rosa', folderId: 'fx' });
    expect(list(a).deleted).toBe(true);
    expect(A.restore('list', a)).toEqual({ list: null });
    expect(list(a).deleted).toBe(false);
  });

  it('a task restored from the trash brings its deleted list back with it', () => {
    const a = A.addList({ name: 'Casa', type: 'tareas' });
    const luz = A.addItem(a, 'Pagar luz')!.id;
    A.deleteItem(luz);
    A.deleteList(a);
    expect(A.restore('item', luz)).toMatchObject({ list: { id: a, name: 'Casa' } });
    expect([item(luz).deleted, list(a).deleted]).toEqual([false, false]);
    // Its list already live: nothing else comes back.
    A.deleteItem(luz);
    expect(A.restore('item', luz)).toEqual({ list: null });
    // A list gone for good: nothing is restored where no one would see it.
    appStore.setState((s) => ({ data: { ...s.data, lists: toRecordMap({}) } }));
    A.deleteItem(luz);
    expect(A.restore('item', luz)).toBeNull();
    expect(item(luz).deleted).toBe(true);
  });
});

describe('addItem', () => {
  let tareas: string;
  beforeEach(() => (tareas = A.addList({ name: 'Tareas', type: 'tareas' })));

  it('creates every field at its default and moves hashtags into tags', () => {
    const it = A.addItem(tareas, 'Comprar pan #casa', { tags: ['super'] })!;
    expect(item(it.id)).toEqual({
      id: it.id,
      listId: tareas,
      title: 'Comprar pan',
      done: false,
      status: 'todo',
      due: null,
      time: '',
      prio: 0,
      desc: '',
      subs: [],
      files: [],
      amount: null,
      client: '',
      kind: 'out',
      cat: '',
      meal: '',
      repeat: '',
      log: [],
      link: '',
      people: 0,
      remind: 'none',
      device: 'win',
      createdAt: T0,
      updatedAt: T0,
      tags: ['super', 'casa'],
    });
  });

  it.each([
    ['blank text', '   ', {}],
    ['no such list', 'x', { listId: 'lnope000' }],
  ])('gives null for %s', (_n, text, opt) => {
    expect(A.addItem((opt as { listId?: string }).listId ?? tareas, text)).toBeNull();
    expect(Object.keys(state().data.items)).toHaveLength(0);
  });

  it('a single hashtag is the title, without tags', () => {
    const it = A.addItem(tareas, '#solo')!;
    expect(it.title).toBe('#solo');
    expect(it).not.toHaveProperty('tags');
  });

  it('status "done" in the fields makes it done', () => {
    expect(A.addItem(tareas, 'x', { status: 'done' })!.done).toBe(true);
  });

  it('given fields cannot choose the id or the times', () => {
    const it = A.addItem(tareas, 'x', { id: 'iforged1', createdAt: 1, updatedAt: 9e15, prio: 2 } as Partial<Item>)!;
    expect(it.id).not.toBe('iforged1');
    expect([it.createdAt, it.updatedAt, it.prio]).toEqual([T0, T0, 2]);
    expect(getRecord(state().data.items, 'iforged1')).toBeUndefined();
  });

  it.each([
    ['rutinas', { due: TODAY, repeat: 'Diaria', goal: 1, unit: '', counts: {}, nudge: 0 }],
    ['alimentacion', { due: TODAY }],
    ['economia', { due: TODAY }],
    ['trabajos', { due: null }],
  ] as const)('a %s item starts with %j', (type, want) => {
    const l = A.addList({ name: type, type });
    expect(A.addItem(l, 'x')).toMatchObject(want);
  });
});

describe('done and routines', () => {
  it('updateItem with a status sets done from it', () => {
    const l = A.addList({ name: 'T', type: 'tareas' });
    const { id } = A.addItem(l, 'x', { status: 'done' })!;
    A.updateItem(id, { status: 'doing' });
    expect(item(id)).toMatchObject({ status: 'doing', done: false });
  });

  it.each([
    [{ done: false, status: 'todo' }, { done: true, status: 'done' }],
    [{ done: true, status: 'done' }, { done: false, status: 'todo' }],
    [{ done: true, status: 'doing' }, { done: false, status: 'doing' }],
    [{ done: false, status: 'doing' }, { done: true, status: 'done' }],
  ] as const)('toggleDone of %j gives %j', (from, want) => {
    const l = A.addList({ name: 'T', type: 'tareas' });
    const { id } = A.addItem(l, 'x')!;
    appStore.setState((s) => ({
      data: { ...s.data, items: toRecordMap({ [id]: { ...getRecord(s.data.items, id)!, ...from } }) },
    }));
    A.toggleDone(id);
    expect(item(id)).toMatchObject(want);
  });

  it('toggleDone of a routine logs today at its goal and back', () => {
    const l = A.addList({ name: 'R', type: 'rutinas' });
    const { id } = A.addItem(l, 'Agua', { goal: 3 })!;
    A.toggleDone(id);
    expect(item(id)).toMatchObject({ counts: { [TODAY]: 3 }, log: [TODAY], done: true, status: 'done' });
    A.toggleDone(id);
    expect(item(id)).toMatchObject({ counts: {}, log: [], done: false, status: 'todo' });
  });

  it('bumpHabit answers true only on the step that reaches the goal', () => {
    const l = A.addList({ name: 'R', type: 'rutinas' });
    const { id } = A.addItem(l, 'Agua', { goal: 3 })!;
    expect([A.bumpHabit(id, 2), A.bumpHabit(id, 2), A.bumpHabit(id, 1)]).toEqual([false, true, false]);
    expect(item(id).counts).toEqual({ [TODAY]: 3 });
  });

  it('toggleRoutineDay logs another day without touching done', () => {
    const l = A.addList({ name: 'R', type: 'rutinas' });
    const { id } = A.addItem(l, 'Leer')!;
    A.toggleRoutineDay(id, '2025-06-08');
    expect(item(id)).toMatchObject({ log: ['2025-06-08'], done: false });
    const t = A.addItem(A.addList({ name: 'T', type: 'tareas' }), 'x')!;
    A.toggleRoutineDay(t.id, '2025-06-08');
    expect(item(t.id).log).toEqual([]);
  });
});

describe('notes', () => {
  it('addNote fills defaults, takes fields but not the id or times', () => {
    const id = A.addNote({ title: 'Hola', id: 'nforged1', updatedAt: 1 } as never);
    expect(getRecord(state().data.notes, id)).toEqual({
      id,
      title: 'Hola',
      html: '',
      pinned: false,
      listId: null,
      files: [],
      device: 'win',
      createdAt: T0,
      updatedAt: T0,
    });
  });

  it('duplicateNote copies title, html, list and files', () => {
    const files = [{ provider: 'gdrive' as const, name: 'a', kind: 'file' as const, url: 'https://x/' }];
    const a = A.addNote({ title: 'Plan', html: '<p>x</p>', listId: 'labcdef1', files, pinned: true });
    const b = A.duplicateNote(a)!;
    const copy = getRecord(state().data.notes, b)!;
    expect(copy).toMatchObject({ title: 'Plan (copia)', html: '<p>x</p>', listId: 'labcdef1', files, pinned: false });
    expect(copy.files[0]).not.toBe(files[0]);
    const blank = A.duplicateNote(A.addNote())!;
    expect(getRecord(state().data.notes, blank)!.title).toBe('');
  });
});

describe('createSuggestedLists', () => {
  it('puts work and personal lists in their folders and tareas outside', () => {
    A.createSuggestedLists(); // defaults: tareas, recordatorios, reuniones, rutinas, cobros, economia
    const folders = Object.values(state().data.folders);
    expect(folders.map((f) => f.name)).toEqual(['Trabajo', 'Personal']);
    const byName = Object.fromEntries(Object.values(state().data.lists).map((l) => [l.name, l]));
    expect(Object.keys(byName)).toEqual(['Tareas', 'Recordatorios', 'Reuniones', 'Rutinas', 'Cobros', 'Economía']);
    expect(byName['Tareas']!.folderId).toBeNull();
    expect(byName['Cobros']!.folderId).toBe(folders[0]!.id);
    expect(byName['Rutinas']).toMatchObject({ folderId: folders[1]!.id, icon: 'repeat', color: 'verde' });
  });

  it.each([
    [{ tareas: true }, 0, 1],
    [{}, 0, 0],
  ])('with %j makes %i folders and %i lists', (suggest, folders, lists) => {
    appStore.setState({ suggest });
    A.createSuggestedLists();
    expect(Object.keys(state().data.folders)).toHaveLength(folders);
    expect(Object.keys(state().data.lists)).toHaveLength(lists);
  });
});

// Every path that makes or changes a record keeps the model's limits, whoever calls.
describe('the limits of the model', () => {
  const long = (n: number) => 'x'.repeat(n);

  it.each([
    ['a new item title', () => item(A.addItem(A.addList({ name: 'L', type: 'tareas' }), long(20_000))!.id).title.length, 500],
    ['a changed item title', () => {
      const id = A.addItem(A.addList({ name: 'L', type: 'tareas' }), 'corto')!.id;
      A.updateItem(id, { title: long(2000), desc: long(30_000), client: long(300) });
      const it = item(id);
      return [it.title.length, it.desc.length, it.client.length].join();
    }, '500,20000,200'],
    ['a list name', () => list(A.addList({ name: long(1000), type: 'tareas' })).name.length, 120],
    ['a note title', () => {
      const id = A.addNote({ title: long(1000) });
      return getRecord(state().data.notes, id)!.title.length;
    }, 300],
  ])('%s', (_what, length, want) => expect(length()).toBe(want));

  it.each([
    ['275760-09-13', TODAY],
    ['2025-13-45', TODAY],
    ['2025-02-30', TODAY],
    [null, null],
    ['2026-02-28', '2026-02-28'],
  ])('a due date set to %j is stored as %j', (due, want) => {
    const id = A.addItem(A.addList({ name: 'Recordatorios', type: 'recordatorios' }), 'Pagar')!.id;
    A.updateItem(id, { due });
    expect(item(id).due).toBe(want);
  });

  it('a new item with an unreal date or time gets none', () => {
    const id = A.addItem(A.addList({ name: 'L', type: 'tareas' }), 'Pagar', { due: '2025-13-45', time: '25:00' })!.id;
    expect(item(id)).toMatchObject({ due: null, time: '' });
  });
});
