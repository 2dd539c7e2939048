// The settings in the real program: a note in the trash is restored from
// "Datos", one deleted more than 30 days ago is gone by itself although the
// user has no account, and a shortcut is recorded from the keyboard.
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { after, before, test } from 'node:test';
import { App, run, waitFor } from './harness.mjs';
import { appState } from './seed.mjs';

const DAY = 86_400_000;
const now = Date.now();
const note = (id, title, deletedAgo) => ({
  id, title, html: '<p>texto</p>', pinned: false, listId: null, files: [], device: 'win', createdAt: now - 60 * DAY, updatedAt: now - deletedAgo, deleted: true,
});

let app;
before(async () => {
  const state = appState({ data: { notes: { n1reciente: note('n1reciente', 'Ideas sueltas', 2 * DAY), n2vieja0001: note('n2vieja0001', 'Borrador viejo', 31 * DAY) } } });
  app = await App.launch({ dataFiles: { 'brisel.json': JSON.stringify(state) } });
});
after(async () => {
  await app?.stop();
});

const savedState = async () => JSON.parse(await readFile(app.dataPath('brisel.json'), 'utf8')).state;
const text = (selector) => app.execute('main', 'return document.querySelector(arguments[0])?.innerText ?? "";', [selector]);

test('the trash: an old deleted note is purged without an account, a recent one is restored', async () => {
  await waitFor(async () => !(await savedState()).data.notes.n2vieja0001, { what: 'the 31-day-old note purged from the store file' });
  await app.click('main', `//button[normalize-space()='Ajustes']`);
  await app.click('main', `.settings-nav-row[data-page="data"]`);
  await waitFor(async () => (await text('section[aria-label="Papelera"]')).includes('Ideas sueltas'), { what: 'the trash' });
  assert.ok(!(await text('section[aria-label="Papelera"]')).includes('Borrador viejo'));
  await app.click('main', `//section[@aria-label='Papelera']//button[normalize-space()='Restaurar']`);
  await waitFor(async () => (await savedState()).data.notes.n1reciente?.deleted === false, { what: 'the note restored in the store file' });
  assert.match(await text('section[aria-label="Papelera"]'), /La papelera está vacía\./);
  await app.click('main', `//button[@aria-label='Volver']`);
});

test('a shortcut recorded from the keyboard is stored and registered', async () => {
  await app.click('main', `.settings-nav-row[data-page="startup"]`);
  await app.click('main', `//button[@aria-label='Cambiar atajo: Captura rápida']`);
  await waitFor(async () => (await text(`button[aria-label="Cambiar atajo: Captura rápida"]`)).includes('Presioná la combinación'), { what: 'recording' });
  await run('xdotool', ['key', 'ctrl+alt+g']);
  await waitFor(async () => (await savedState()).settings.shortcuts?.quick === 'Ctrl+Alt+G', { what: 'the new shortcut in the store file' });
  // The new combination opens quick capture from anywhere.
  await run('xdotool', ['key', 'ctrl+alt+g']);
  await waitFor(async () => (await app.mapState('quick')) === 'IsViewable', { what: 'quick capture opened by the new shortcut' });
});
