import { describe, expect, it } from 'vitest';
import type { Note } from '../../src/model/types';
import { noteBodyText } from '../../src/views/notes/bodyText';
import { searchNotes } from '../../src/views/notes/noteSearch';

const note = (id: string, fields: Partial<Note>): Note => ({
  id,
  title: '',
  html: '',
  pinned: false,
  listId: null,
  files: [],
  device: 'mac',
  createdAt: 1,
  updatedAt: 1,
  ...fields,
});

const NOTES = [
  note('a', { title: 'Canción de cuna', html: '<p>Para <b>Lucía</b></p>', updatedAt: 10 }),
  note('b', { title: 'Presupuesto', html: '<h2>Obra</h2><p>Pintura</p><script>ÑANDÚ</script>', tags: ['casa', 'obra-nueva'], updatedAt: 30 }),
  note('c', { title: 'Fijada vieja', html: '', pinned: true, updatedAt: 5 }),
  note('d', { title: 'Ideas', html: '<p>casamiento</p>', updatedAt: 20 }),
];

const ids = (q: string) => searchNotes(NOTES, q, noteBodyText).map((n) => n.id);

describe('note search', () => {
  it.each([
    ['', ['c', 'b', 'd', 'a']],
    ['CANCION', ['a']],
    ['lucia', ['a']],
    ['  Lucía ', ['a']],
    ['#casa', ['b']],
    ['casa', ['b', 'd']],
    ['#obra-nueva', ['b']],
    ['obra pintura', ['b']],
    ['nandu', []],
    ['#cuna', []],
  ])('%j finds %j', (q, want) => expect(ids(q)).toEqual(want));
});
