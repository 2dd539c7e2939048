import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { setClock } from '../../src/lib/clock';
import { getRecord } from '../../src/model/data';
import * as A from '../../src/store/actions';
import { appStore, initialState } from '../../src/store/appStore';
import { deleteTag, removeTagEverywhere, renameTag, saveTagStyle } from '../../src/tags/tagOps';
import {
  TAG_COLORS,
  countText,
  tagColor,
  tagHashColor,
  tagIcon,
  tagIndex,
  tagSuggestions,
  tagSummary,
} from '../../src/tags/tagModel';

const T0 = new Date(2025, 5, 10, 12).getTime();
let clock = T0;
const data = () => appStore.getState().data;

beforeEach(() => {
  clock = T0;
  setClock(() => clock);
  appStore.setState(initialState());
});
afterEach(() => setClock(null));

describe('tag hash colour', () => {
  it('is the colour at h mod 11, never grey', () => {
    let h = 0;
    for (const c of 'casa') h = (h * 31 + c.codePointAt(0)!) % 2 ** 32;
    expect(tagHashColor('casa')).toBe(TAG_COLORS[h % 11]);
    expect(TAG_COLORS).toHaveLength(11);
    expect(TAG_COLORS).not.toContain('gris');
  });
  it.each(['a', 'trabajo', 'muy-largo-nombre-de-canal-x', 'ñandú', 'año2024'])('%s is stable and a tag colour', (name) => {
    expect(tagHashColor(name)).toBe(tagHashColor(name));
    expect(TAG_COLORS).toContain(tagHashColor(name));
  });
  it('counts code points beyond the basic plane as one', () => {
    let h = 0;
    for (const c of ['x', '😀']) h = (h * 31 + c.codePointAt(0)!) % 2 ** 32;
    expect(tagHashColor('x😀')).toBe(TAG_COLORS[h % 11]);
  });
});

describe('countText', () => {
  it.each([[0, 'nada todavía'], [1, 'una cosa'], [4, '4 cosas']])('%i → %s', (n, t) => expect(countText(n)).toBe(t));
});

function seed() {
  const tareas = A.addList({ name: 'Tareas', type: 'tareas' });
  const rutinas = A.addList({ name: 'Rutinas', type: 'rutinas' });
  A.addItem(tareas, 'Pagar la luz #casa');
  A.addItem(rutinas, 'Regar #casa');
  A.addItem(rutinas, 'Barrer #casa #limpieza');
  A.addNote({ title: 'Ideas', tags: ['casa'] });
  A.addNote({ title: 'Otra', tags: ['cafe'] });
  return { tareas, rutinas };
}

describe('index, suggestions and summaries', () => {
  it('sorts by use, then by name, and keeps styled tags nothing carries', () => {
    seed();
    saveTagStyle('zeta', { color: 'rojo' });
    expect(tagIndex(data())).toEqual([
      { name: 'casa', items: 3, notes: 1 },
      { name: 'cafe', items: 0, notes: 1 },
      { name: 'limpieza', items: 1, notes: 0 },
      { name: 'zeta', items: 0, notes: 0 },
    ]);
    expect(countText(4)).toBe('4 cosas');
  });

  it.each([
    ['', [], ['casa', 'cafe', 'limpieza']],
    ['ca', [], ['casa', 'cafe']],
    ['#A', [], ['casa', 'cafe', 'limpieza']],
    ['a', ['casa'], ['cafe', 'limpieza']],
    ['pie', [], ['limpieza']],
    ['2024', [], []],
  ])('suggestions for %j excluding %j', (q, exclude, names) => {
    seed();
    expect(tagSuggestions(data(), q, exclude).map((e) => e.name)).toEqual(names);
  });

  it('summarises by group, then notes', () => {
    seed();
    expect(tagSummary(data(), 'casa')).toBe('una tarea, 2 rutinas y una nota');
    expect(tagSummary(data(), 'cafe')).toBe('una nota');
    expect(tagSummary(data(), 'nada')).toBe('nada todavía');
  });

  it('colour and icon come from a valid live record only', () => {
    saveTagStyle('casa', { color: 'verde', icon: 'home' });
    expect([tagColor(data(), 'casa'), tagIcon(data(), 'casa')]).toEqual(['verde', 'home']);
    appStore.setState((s) => ({ data: { ...s.data, tags: { casa: { id: 'casa', color: 'fucsia', icon: 'nope', updatedAt: 1 } } } }));
    expect([tagColor(data(), 'casa'), tagIcon(data(), 'casa')]).toEqual([tagHashColor('casa'), '']);
  });
});

describe('rename, remove, delete', () => {
  it('merges onto an existing tag without duplicates and keeps its style', () => {
    const l = A.addList({ name: 'T', type: 'tareas' });
    const a = A.addItem(l, 'Uno #trabajo')!;
    const b = A.addItem(l, 'Dos #trabajo #laburo')!;
    saveTagStyle('laburo', { color: 'azul', icon: 'briefcase' });
    saveTagStyle('trabajo', { color: 'rojo' });
    clock += 1000;
    expect(renameTag('trabajo', 'Laburo')).toBe(true);
    expect(getRecord(data().items, a.id)!.tags).toEqual(['laburo']);
    expect(getRecord(data().items, b.id)!.tags).toEqual(['laburo']);
    expect(getRecord(data().items, b.id)!.updatedAt).toBe(T0 + 1000);
    expect(getRecord(data().tags, 'laburo')).toMatchObject({ color: 'azul', icon: 'briefcase' });
    expect(getRecord(data().tags, 'trabajo')!.deleted).toBe(true);
    expect(renameTag('laburo', '2024')).toBe(false);
    expect(renameTag('laburo', '#laburo')).toBe(false);
  });

  it('a rename to a new name carries the colour along', () => {
    const l = A.addList({ name: 'T', type: 'tareas' });
    A.addItem(l, 'Uno #viejo');
    renameTag('viejo', 'nuevo');
    expect(getRecord(data().tags, 'nuevo')!.color).toBe(tagHashColor('viejo'));
  });

  it('undo puts the tag back on exactly the records that had it', () => {
    const l = A.addList({ name: 'T', type: 'tareas' });
    const a = A.addItem(l, 'Uno #casa #x')!;
    const b = A.addItem(l, 'Dos')!;
    const n = A.addNote({ tags: ['casa'] });
    const undo = removeTagEverywhere('casa');
    expect(getRecord(data().items, a.id)!.tags).toEqual(['x']);
    expect(getRecord(data().notes, n)!.tags).toBeUndefined();
    undo();
    expect(getRecord(data().items, a.id)!.tags).toEqual(['x', 'casa']);
    expect(getRecord(data().items, b.id)!.tags).toBeUndefined();
    expect(getRecord(data().notes, n)!.tags).toEqual(['casa']);
  });

  it('delete marks the record and its undo revives it', () => {
    const l = A.addList({ name: 'T', type: 'tareas' });
    A.addItem(l, 'Uno #casa');
    saveTagStyle('casa', { color: 'lima' });
    const undo = deleteTag('casa');
    expect(getRecord(data().tags, 'casa')!.deleted).toBe(true);
    expect(tagIndex(data())).toEqual([]);
    undo();
    expect(getRecord(data().tags, 'casa')!.deleted).toBeUndefined();
    expect(tagIndex(data())).toEqual([{ name: 'casa', items: 1, notes: 0 }]);
  });
});
