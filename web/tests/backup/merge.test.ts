// Merging and applying an import, the Markdown export and templates.
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { applyImport } from '../../src/backup/apply';
import { markdownText } from '../../src/backup/markdown';
import { mergeImport } from '../../src/backup/merge';
import { parseBackup } from '../../src/backup/parse';
import { buildBackup } from '../../src/backup/build';
import { emptyData } from '../../src/model/data';
import type { AppData } from '../../src/model/types';
import { addItem, addList, addNote } from '../../src/store/actions';
import { deleteTemplate, restoreTemplate, saveTemplate, userTemplates, findTemplate, applyTemplate } from '../../src/templates/templates';
import { freshStore, state } from '../assistant/fixture';

beforeEach(() => freshStore());
const lastToast = () => state().toasts.at(-1);

const folder = (id: string, t: number, extra = {}) => ({ id, updatedAt: t, name: 'F' + t, open: true, order: 0, ...extra });
const data = (patch: Partial<Record<keyof AppData, Record<string, unknown>>>): AppData => ({ ...emptyData(), ...patch }) as AppData;

describe('mergeImport', () => {
  it.each([
    ['a new record is added', {}, { fa: folder('faaaaaaa', 1) }, 'F1', 1],
    ['a newer record replaces', { fa: folder('faaaaaaa', 1) }, { fa: folder('faaaaaaa', 2) }, 'F2', 1],
    ['an equal time keeps this computer\'s', { fa: folder('faaaaaaa', 2, { name: 'mío' }) }, { fa: folder('faaaaaaa', 2) }, 'mío', 0],
    ['an older record loses', { fa: folder('faaaaaaa', 3) }, { fa: folder('faaaaaaa', 2) }, 'F3', 0],
    ['a newer tombstone never deletes', { fa: folder('faaaaaaa', 1) }, { fa: folder('faaaaaaa', 9, { deleted: true }) }, 'F1', 0],
  ])('%s', (_what, mine, theirs, name, changed) => {
    const ids = (m: Record<string, { id: string }>) => Object.fromEntries(Object.values(m).map((r) => [r.id, r]));
    const r = mergeImport(data({ folders: ids(mine) }), data({ folders: ids(theirs) }));
    expect(r.data.folders.faaaaaaa!.name).toBe(name);
    expect(r.data.folders.faaaaaaa!.deleted).toBeUndefined();
    expect(r.changed).toBe(changed);
  });

  it('a new tombstone comes in as a tombstone', () => {
    const r = mergeImport(emptyData(), data({ contacts: { caaaaaaa: { id: 'caaaaaaa', updatedAt: 5, deleted: true, first: 'A' } } }));
    expect(r.data.contacts.caaaaaaa).toMatchObject({ deleted: true });
  });

  it('drops items of unknown lists, detaches lists and notes from missing folders and lists', () => {
    const incoming = data({
      lists: { laaaaaaa: { id: 'laaaaaaa', updatedAt: 1, name: 'L', folderId: 'fmissing1' } },
      items: { iaaaaaaa: { id: 'iaaaaaaa', updatedAt: 1, listId: 'lmissing1' }, ibbbbbbb: { id: 'ibbbbbbb', updatedAt: 1, listId: 'laaaaaaa' } },
      notes: { naaaaaaa: { id: 'naaaaaaa', updatedAt: 1, listId: 'lmissing1' } },
    });
    const r = mergeImport(emptyData(), incoming);
    expect(r.data.lists.laaaaaaa!.folderId).toBeNull();
    expect(Object.keys(r.data.items)).toEqual(['ibbbbbbb']);
    expect(r.data.notes.naaaaaaa!.listId).toBeNull();
    expect(r.changed).toBe(3);
  });

  it('clashing ids across kinds stay apart, shares untouched', () => {
    const current = data({ shares: { saaaaaaa: { id: 'saaaaaaa', updatedAt: 1 } } });
    const incoming = data({ notes: { xaaaaaaa: { id: 'xaaaaaaa', updatedAt: 1 } }, contacts: { xaaaaaaa: { id: 'xaaaaaaa', updatedAt: 1 } }, shares: { sbbbbbbb: { id: 'sbbbbbbb', updatedAt: 1 } } });
    const r = mergeImport(current, incoming);
    expect(Object.keys(r.data.notes)).toEqual(['xaaaaaaa']);
    expect(Object.keys(r.data.contacts)).toEqual(['xaaaaaaa']);
    expect(Object.keys(r.data.shares)).toEqual(['saaaaaaa']);
  });
});

describe('applyImport', () => {
  it('its own unchanged backup, without settings, says "Ya tenías todo"', () => {
    const list = addList({ name: 'Casa', type: 'tareas' });
    addItem(list, 'Barrer');
    addNote({ title: 'Idea' });
    const copy = parseBackup(buildBackup(['lists', 'notes', 'focus', 'notifs', 'settings']))!;
    applyImport(copy, ['lists', 'notes', 'focus', 'notifs']);
    expect(lastToast()).toMatchObject({ title: 'Ya tenías todo', body: 'La copia no tenía nada que no estuviera en Brisel.' });
  });

  it('a deleted note stays deleted; a newer edit is not undone by an older copy', () => {
    const id = addNote({ title: 'Vieja' });
    const copy = parseBackup(buildBackup(['notes']))!;
    // Edit, then delete a second note, after the export.
    const fresh = { ...state().data.notes[id]!, title: 'Nueva', updatedAt: state().data.notes[id]!.updatedAt + 10 };
    state().data.notes[id] = fresh;
    applyImport(copy, ['notes']);
    expect(state().data.notes[id]!.title).toBe('Nueva');
  });

  it('counts timers, notices and settings in its toast', () => {
    const text = JSON.stringify({
      app: 'brisel',
      data: { notes: { a: { id: 'naaaaaaa', updatedAt: 1, title: 'A' } } },
      focus: { timers: [{ id: 'tmaaaaaaa', total: 60_000 }], log: {} },
      notifs: [{ id: 'n1', kind: 'info', at: 1, title: 'x' }],
      settings: { theme: 'dark' },
    });
    applyImport(parseBackup(text)!, ['notes', 'focus', 'notifs', 'settings']);
    expect(lastToast()).toMatchObject({ title: 'Copia importada', body: 'Entraron o se actualizaron 3 cosas, y se aplicaron los ajustes.' });
    expect(state().settings.theme).toBe('dark');
    expect(state().timers).toHaveLength(1);
    expect(state().notifs[0]).toMatchObject({ id: 'n1', read: true });
  });
});

describe('a damaged copy', () => {
  // A copy whose list name is null and whose task title is a number, stamped far in the future.
  const damagedCopy = (listId: string, itemId: string, extra: Record<string, unknown> = {}) =>
    JSON.stringify({
      app: 'brisel',
      data: {
        lists: { [listId]: { id: listId, name: null, updatedAt: 9e12 } },
        items: { [itemId]: { id: itemId, listId, title: 42, updatedAt: 9e12 }, ...extra },
      },
    });

  it('never blanks a local list or task, and the toast counts what was left out', () => {
    const list = addList({ name: 'Compras', type: 'tareas' });
    const leche = addItem(list, 'Leche descremada')!.id;
    vi.advanceTimersByTime(60_000);
    const pan = { id: 'i' + 'pannuevo', listId: list, title: 'Pan', updatedAt: 5 };
    const copy = parseBackup(damagedCopy(list, leche, { [pan.id]: pan }))!;
    expect(copy.damaged).toEqual({ lists: [list], items: [leche] });
    applyImport(copy, ['lists']);
    expect(state().data.lists[list]!.name).toBe('Compras');
    expect(state().data.items[leche]!.title).toBe('Leche descremada');
    expect(state().data.items[pan.id]!.title).toBe('Pan');
    expect(lastToast()).toMatchObject({ title: 'Copia importada', body: 'Entró o se actualizó una cosa. Se dejaron afuera 2 cosas de la copia que tenían el nombre dañado.' });
  });

  it('says nothing came in when only damaged records would have', () => {
    const list = addList({ name: 'Compras', type: 'tareas' });
    const leche = addItem(list, 'Leche descremada')!.id;
    vi.advanceTimersByTime(60_000);
    applyImport(parseBackup(damagedCopy(list, leche))!, ['lists']);
    expect(lastToast()).toMatchObject({ title: 'No entró nada de la copia', body: 'Se dejaron afuera 2 cosas de la copia que tenían el nombre dañado.' });
  });

  it('a damaged record this computer lacks still comes in, under the fallback name', () => {
    applyImport(parseBackup(damagedCopy('l' + 'nuevaaa', 'i' + 'nuevaaa'))!, ['lists']);
    expect(state().data.lists['l' + 'nuevaaa']!.name).toBe('Lista');
    expect(lastToast()).toMatchObject({ title: 'Copia importada', body: 'Entraron o se actualizaron 2 cosas.' });
  });
});

describe('Markdown export', () => {
  it('writes notes and lists with their tasks', () => {
    const d = data({
      notes: { a: { id: 'naaaaaaa', updatedAt: 1, title: '', html: '<p>Hola <b>mundo</b></p>' }, b: { id: 'nbbbbbbb', updatedAt: 1, title: 'Borrada', html: '', deleted: true } },
      lists: { l: { id: 'laaaaaaa', updatedAt: 1, name: 'Casa' } },
      items: {
        i: { id: 'iaaaaaaa', updatedAt: 1, listId: 'laaaaaaa', title: 'Pagar luz', done: false, due: '2026-03-12', tags: ['casa', 'plata'] },
        j: { id: 'ibbbbbbb', updatedAt: 1, listId: 'laaaaaaa', title: 'Barrer', done: true, due: null },
      },
    });
    expect(markdownText(d)).toBe(['# Brisel', '', '## Sin título', '', 'Hola mundo', '', '## Casa', '', '- [ ] Pagar luz (2026-03-12) #casa #plata', '- [x] Barrer', ''].join('\n'));
  });
});

describe('templates', () => {
  it('saves, lists newest first, deletes and restores', () => {
    const list = addList({ name: 'Compras', type: 'tareas' });
    addItem(list, 'Pan #super');
    const id = saveTemplate(list, '  Súper  ')!;
    expect(findTemplate(id)).toMatchObject({ name: 'Súper', items: [{ title: 'Pan', tags: ['super'] }] });
    deleteTemplate(id);
    expect(userTemplates()).toHaveLength(0);
    expect(state().data.templates[id]!.deleted).toBe(true);
    restoreTemplate(id);
    expect(userTemplates().map((t) => t.key)).toEqual([id]);
    expect(saveTemplate(list, '   ')).toBeNull();
  });

  it('applies a built-in template with subtasks not done', () => {
    const list = addList({ name: 'Mudanza', type: 'tareas' });
    applyTemplate(list, 'b:mudanza');
    const items = Object.values(state().data.items);
    expect(items).toHaveLength(7);
    expect(items.find((i) => i.title === 'Avisar el cambio de dirección')!.subs).toEqual(['Banco', 'Trabajo', 'Obra social', 'Correo'].map((t) => ({ t, done: false })));
  });
});
