// The settings in the real program: a note in the trash is restored from
// "Datos", one deleted more than 30 days ago is gone by itself although the
// user has no account, a shortcut is recorded from the keyboard, and a task
// restored after its list was deleted comes back with its list.
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { after, before, test } from 'node:test';
import { App, run, waitFor } from './harness.mjs';
import { appState, itemRecord } from './seed.mjs';

const DAY = 86_400_000;
const now = Date.now();
const note = (id, title, deletedAgo) => ({
  id, title, html: '<p>texto</p>', pinned: false, listId: null, files: [], device: 'win', createdAt: now - 60 * DAY, updatedAt: now - deletedAgo, deleted: true,
});

// "Pagar luz" was deleted, then its list.
const casa = { id: 'lcasa0001', name: 'Casa', type: 'tareas', icon: 'listTodo', color: 'violeta', folderId: null, order: 0, updatedAt: now - DAY, deleted: true };
const luz = itemRecord({ id: 'iluz000001', listId: casa.id, title: 'Pagar luz', updatedAt: now - 2 * DAY, deleted: true });

let app;
before(async () => {
  const notes = { n1reciente: note('n1reciente', 'Ideas sueltas', 2 * DAY), n2vieja0001: note('n2vieja0001', 'Borrador viejo', 31 * DAY) };
  const state = appState({ data: { notes, lists: { [casa.id]: casa }, items: { [luz.id]: luz } } });
  app = await App.launch({ dataFiles: { 'brisel.json': JSON.stringify(state) } });
});
after(async () => {
  await app?.stop();
});

const savedState = async () => JSON.parse(await readFile(app.dataPath('brisel.json'), 'utf8')).state;
const text = (selector) => app.execute('main', 'return document.querySelector(arguments[0])?.innerText ?? "";', [selector]);
const restoreButton = (title) => `//section[@aria-label='Papelera']//div[contains(@class, 'trash-row')][.//strong[normalize-space()='${title}']]//button[normalize-space()='Restaurar']`;

test('the trash: an old deleted note is purged without an account, a recent one is restored', async () => {
  await waitFor(async () => !(await savedState()).data.notes.n2vieja0001, { what: 'the 31-day-old note purged from the store file' });
  await app.click('main', `//button[normalize-space()='Ajustes']`);
  await app.click('main', `.settings-nav-row[data-page="data"]`);
  await waitFor(async () => (await text('section[aria-label="Papelera"]')).includes('Ideas sueltas'), { what: 'the trash' });
  assert.ok(!(await text('section[aria-label="Papelera"]')).includes('Borrador viejo'));
  await app.click('main', restoreButton('Ideas sueltas'));
  await waitFor(async () => (await savedState()).data.notes.n1reciente?.deleted === false, { what: 'the note restored in the store file' });
  assert.ok(!(await text('section[aria-label="Papelera"]')).includes('Ideas sueltas'));
  await app.click('main', `//button[@aria-label='Volver']`);
});

test('a task restored after its list was deleted comes back with its list, where the user sees it', async () => {
  await app.click('main', `.settings-nav-row[data-page="data"]`);
  await app.click('main', restoreButton('Pagar luz'));
  await waitFor(async () => (await app.execute('main', 'return document.body.innerText;')).includes('Volvió con su lista «Casa», que también estaba en la papelera.'), { what: 'the toast naming the list' });
  await waitFor(async () => {
    const data = (await savedState()).data;
    return data.items[luz.id].deleted === false && data.lists[casa.id].deleted === false;
  }, { what: 'the task and its list restored in the store file' });
  assert.match(await text('section[aria-label="Papelera"]'), /La papelera está vacía\./);
  await app.click('main', `//button[@aria-label='Volver']`);
  await app.click('main', "//button[contains(@class, 'nav-item')][.//span[@class='nav-label'][normalize-space()='Casa']]");
  await waitFor(async () => (await app.execute('main', "return [...document.querySelectorAll('.item-row .item-title')].map((t) => t.innerText);")).includes('Pagar luz'), {
    what: 'the task in its list',
  });
  // Back to the settings once the toast no longer lies over their entry.
  await waitFor(async () => !(await app.execute('main', 'return document.body.innerText;')).includes('Volvió con su lista'), { what: 'the toast gone' });
  await app.click('main', `//button[normalize-space()='Ajustes']`);
});

test('recording a shortcut, the show and hide key is refused in the editor and the panel stays', async () => {
  await app.click('main', `.settings-nav-row[data-page="startup"]`);
  await app.click('main', `//button[@aria-label='Cambiar atajo: Captura rápida']`);
  await waitFor(async () => (await text(`button[aria-label="Cambiar atajo: Captura rápida"]`)).includes('Presioná la combinación'), { what: 'recording' });
  await run('xdotool', ['key', 'ctrl+alt+b']);
  await waitFor(async () => (await app.execute('main', 'return document.body.innerText;')).includes('ya es el atajo de «Mostrar u ocultar Brisel»'), {
    what: 'the refusal',
  });
  assert.equal(await app.mapState('main'), 'IsViewable');
  assert.match(await text(`button[aria-label="Cambiar atajo: Captura rápida"]`), /Presioná la combinación/);
  await run('xdotool', ['key', 'Escape']);
  await waitFor(async () => !(await text(`button[aria-label="Cambiar atajo: Captura rápida"]`)).includes('Presioná'), { what: 'the recording to end' });
  assert.equal((await savedState()).settings.shortcuts?.quick ?? 'Ctrl+Alt+N', 'Ctrl+Alt+N');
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
