// Menus, dialogs and notices in the real program: a list made from the add
// menu through the list editor, the palette opened with its shortcut in the
// popup window, and a reminder in the toasts window beside a collapsed panel.
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { afterEach, test } from 'node:test';
import { contrastInPage } from '../web/e2e/contrast.mjs';
import { App, waitFor } from './harness.mjs';
import { appState } from './seed.mjs';

const STORE = 'brisel.json';

let app;
afterEach(async () => {
  await app?.stop();
  app = null;
});

function saved(state = {}, data = {}) {
  const lists = { l1: { id: 'l1', name: 'Casa', type: 'tareas', icon: 'listTodo', color: 'violeta', folderId: null, order: 0, updatedAt: 1 } };
  return appState({ ...state, data: { lists, ...data } });
}

const text = (label, selector) => app.execute(label, 'return document.querySelector(arguments[0])?.innerText ?? "";', [selector]);
const storedLists = async () => Object.values(JSON.parse(await readFile(app.dataPath(STORE), 'utf8')).state.data.lists);

test('the add menu opens the list editor, and the new list is saved and in the side navigation', async () => {
  app = await App.launch({ dataFiles: { [STORE]: JSON.stringify(saved()) } });
  await app.click('main', "//button[@aria-label='Crear']");
  await app.click('main', "//button[@role='menuitem'][.//span[normalize-space()='Nueva lista']]");
  await app.type('main', '#list-name', 'Facultad');
  await app.click('main', "//button[normalize-space()='Crear lista']");
  await waitFor(async () => (await storedLists()).some((l) => l.name === 'Facultad' && l.type === 'personalizada'), { timeout: 10_000, what: 'the list in brisel.json' });
  await waitFor(async () => (await text('main', '.side-nav')).includes('Facultad'), { timeout: 10_000, what: 'the list in the side navigation' });
});

test('the search shortcut opens the palette in the popup window; "Ir a Hoy" opens Today', async () => {
  app = await App.launch({ dataFiles: { [STORE]: JSON.stringify(saved({ view: 'notes' })) } });
  await app.click('main', "//button[contains(@class, 'nav-item')][.//span[@class='nav-label'][normalize-space()='Notas']]");
  await app.type('main', '.ask-bar input', '\uE009k\uE000');
  await waitFor(() => app.execute('popup', "return document.querySelector('.popup-palette input') !== null;"), { timeout: 10_000, what: 'the palette in the popup window' });
  await app.type('popup', '.popup-palette input', 'hoy');
  await app.click('popup', "//button[@role='option'][.//span[normalize-space()='Ir a Hoy']]");
  await waitFor(() => app.execute('main', "return document.querySelector('.detail-area')?.dataset.view === 'today';"), { timeout: 10_000, what: 'Today in the panel' });
});

const contrast = (label, text, card) => app.execute(label, `return (${contrastInPage})(arguments[0], arguments[1]);`, [text, card]);

/** An item of the list "Casa" due a minute from now, with a reminder at that time. */
function dueSoon(title) {
  const at = new Date(Date.now() + 60_000);
  const pad = (n) => String(n).padStart(2, '0');
  const day = `${at.getFullYear()}-${pad(at.getMonth() + 1)}-${pad(at.getDate())}`;
  return {
    id: 'i1', listId: 'l1', title, done: false, status: 'todo', due: day, time: `${pad(at.getHours())}:${pad(at.getMinutes())}`, prio: 0, desc: '', subs: [],
    files: [], amount: null, client: '', kind: 'out', cat: '', meal: '', repeat: '', log: [], link: '', people: 0, remind: '10 min antes', device: 'win', createdAt: 1, updatedAt: 1,
  };
}

test('with the panel collapsed, a reminder shows in the toasts window', async () => {
  app = await App.launch({ dataFiles: { [STORE]: JSON.stringify(saved({ collapsed: true }, { items: { i1: dueSoon('Pagar el gas') } })) } });
  await waitFor(async () => (await text('toasts', '.toast-stack')).includes('Pagar el gas'), { timeout: 20_000, what: 'the reminder in the toasts window' });
  assert.equal((await text('main', '.panel')).includes('Recordatorio: Pagar el gas'), false);
});

test('in the light theme the palette and the toasts window are drawn light, their text readable', async () => {
  app = await App.launch({ dataFiles: { [STORE]: JSON.stringify(saved({ collapsed: true, settings: { theme: 'light' } }, { items: { i1: dueSoon('Pagar el gas') } })) } });
  await waitFor(async () => (await text('toasts', '.toast-stack')).includes('Pagar el gas'), { timeout: 20_000, what: 'the reminder in the toasts window' });
  assert.equal(await app.execute('toasts', 'return document.documentElement.dataset.mode;'), 'light');
  assert.ok((await contrast('toasts', '.toast-card strong', '.toast-card')) >= 7, 'the toast is readable');

  await app.click('main', "//button[@aria-label='Buscar']");
  await waitFor(() => app.execute('popup', "return document.querySelector('.popup-palette .palette-entry') !== null;"), { timeout: 10_000, what: 'the palette in the popup window' });
  assert.equal(await app.execute('popup', 'return document.documentElement.dataset.mode;'), 'light');
  assert.ok((await contrast('popup', '.palette-entry', '.palette')) >= 7, 'the palette is readable');
});
