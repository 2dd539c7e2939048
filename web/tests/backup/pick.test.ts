// Choosing a file to import: too large, unreadable or foreign files are
// refused with their toasts; a copy opens the import dialog.
import { answers, resetHost } from '../assistant/fakeHost';
import { beforeEach, expect, it } from 'vitest';
import { pickImportFile } from '../../src/backup/files';
import { freshStore, state } from '../assistant/fixture';

beforeEach(() => {
  freshStore();
  resetHost();
});

const copy = JSON.stringify({ app: 'brisel', savedAt: 5, data: { notes: { a: { id: 'naaaaaaa', updatedAt: 1, title: 'A' } }, contacts: {} }, settings: { theme: 'dark' } });

it.each([
  ['a file over 50 MiB', { name: 'x.json', size: 52_428_801, text: null }, 'El archivo es demasiado grande', 'Elegí la copia que exportaste desde Brisel.'],
  ['a damaged file', { name: 'x.json', size: 10, text: '{"app": "bri' }, 'Ese archivo no es una copia de Brisel', 'Elegí el archivo que exportaste desde Ajustes.'],
  ['a file that cannot be read', 'throw', 'Ese archivo no es una copia de Brisel', 'Elegí el archivo que exportaste desde Ajustes.'],
])('%s is refused with a toast', async (_what, picked, title, body) => {
  answers.set('pick_import_file', () => {
    if (picked === 'throw') throw 'Permission denied';
    return picked;
  });
  await pickImportFile();
  expect(state().toasts.at(-1)).toMatchObject({ title, body });
  expect(state().modal).toBeNull();
});

it('no file changes nothing; a copy opens the dialog with its parts that have content, settings unchosen', async () => {
  answers.set('pick_import_file', () => null);
  await pickImportFile();
  expect(state().toasts).toHaveLength(0);
  answers.set('pick_import_file', (args) => ({ name: 'c'.repeat(130) + '.json', size: copy.length, text: copy, asked: args }));
  await pickImportFile();
  expect(state().modal).toMatchObject({ type: 'import', sel: ['notes'], file: 'c'.repeat(120) });
});
