// "Desmarcar todo" on a list, and its undo.
import { beforeEach, describe, expect, it } from 'vitest';
import { addItem, addList } from '../../src/store/actions';
import { readRecord } from '../../src/store/records';
import { canUncheck, uncheckAll } from '../../src/views/lists/uncheckAll';
import { freshStore } from '../assistant/fixture';

beforeEach(() => freshStore());

describe('uncheck all', () => {
  it('unmarks items and subtasks, keeps "doing", and undoes exactly', () => {
    const list = addList({ name: 'Casa', type: 'tareas' });
    const done = addItem(list, 'Pan', { status: 'done' })!.id;
    const doing = addItem(list, 'Ropa', { status: 'doing', subs: [{ t: 'lavar', done: true }] })!.id;
    const untouched = addItem(list, 'Luz')!;
    expect(canUncheck(readRecord('lists', list)!)).toBe(true);
    const { count, undo } = uncheckAll(list);
    expect(count).toBe(2);
    expect(readRecord('items', done)).toMatchObject({ done: false, status: 'todo' });
    expect(readRecord('items', doing)).toMatchObject({ done: false, status: 'doing', subs: [{ t: 'lavar', done: false }] });
    expect(readRecord('items', untouched.id)!.updatedAt).toBe(untouched.updatedAt);
    expect(canUncheck(readRecord('lists', list)!)).toBe(false);
    undo();
    expect(readRecord('items', done)).toMatchObject({ done: true, status: 'done' });
    expect(readRecord('items', doing)).toMatchObject({ status: 'doing', subs: [{ t: 'lavar', done: true }] });
  });

  it('is not offered for routines and meals', () => {
    for (const type of ['rutinas', 'alimentacion'] as const) {
      const list = addList({ name: type, type });
      addItem(list, 'Algo', { done: true });
      expect(canUncheck(readRecord('lists', list)!)).toBe(false);
    }
  });
});
