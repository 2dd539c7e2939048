// Spanish orders typed in the real program's ask bar land in brisel.json as
// the records they name: a day with its hour and fraction; a sentence that
// holds two orders is not understood, and neither half is carried out.
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { after, before, test } from 'node:test';
import { App, waitFor } from './harness.mjs';
import { appState } from './seed.mjs';

const list = (id, name, order) => ({ id, name, type: 'tareas', icon: 'listTodo', color: 'violeta', folderId: null, order, updatedAt: 1 });
const SAVED = appState({ data: { lists: { l1: list('l1', 'Tareas', 0), l2: list('l2', 'Súper', 1) } } });

let app;
before(async () => {
  app = await App.launch({ dataFiles: { 'brisel.json': JSON.stringify(SAVED) } });
});
after(async () => {
  await app?.stop();
});

async function savedItems() {
  const saved = JSON.parse(await readFile(app.dataPath('brisel.json'), 'utf8'));
  return Object.values(saved.state.data.items ?? {});
}

async function typeOrder(order) {
  await app.execute('main', "document.querySelector('input.ask-field')?.focus();");
  await app.type('main', 'input.ask-field', order + '\uE007');
}

/** The next Monday after today (a Monday said on a Monday is a week ahead), as YYYY-MM-DD. */
function nextMonday() {
  const day = new Date();
  day.setDate(day.getDate() + ((8 - day.getDay()) % 7 || 7));
  return [day.getFullYear(), day.getMonth() + 1, day.getDate()].map((n) => String(n).padStart(2, '0')).join('-');
}

test('«anotá: dentista el lunes a las 9 y media» saves the task for Monday at 09:30, titled only "Dentista"', async () => {
  await waitFor(() => app.execute('main', 'return !!document.querySelector("input.ask-field");'), { timeout: 20_000, what: 'the ask bar' });
  await typeOrder('anotá: dentista el lunes a las 9 y media');
  const saved = await waitFor(async () => (await savedItems()).find((i) => i.title === 'Dentista') ?? null, {
    timeout: 10_000,
    what: 'the task in brisel.json',
  });
  assert.deepEqual([saved.listId, saved.due, saved.time], ['l1', nextMonday(), '09:30']);
});

test('«abrí el súper y agregá leche» opens nothing and saves nothing until kept as a task', async () => {
  await typeOrder('abrí el súper y agregá leche');
  // The notice has come in (no longer moving) before its button is pressed.
  const notice = () => app.execute('main', 'return document.querySelector(".panel-bubble .speech-bubble.toast.shown")?.innerText ?? "";');
  await waitFor(async () => (await notice()).includes('No entendí la orden'), { timeout: 10_000, what: 'the notice of an order not understood' });
  const headings = await app.execute('main', 'return [...document.querySelectorAll("h1, h2")].map((h) => h.innerText.trim());');
  assert.ok(!headings.includes('Súper'), `the list was opened: ${headings}`);

  // Kept as a task, the whole sentence is what lands in the file, next to the earlier task only.
  await app.click('main', "//*[contains(@class, 'panel-bubble')]//button[normalize-space()='Guardar como tarea']");
  await waitFor(async () => (await savedItems()).some((i) => i.title === 'abrí el súper y agregá leche'), { timeout: 10_000, what: 'the sentence kept as a task' });
  assert.deepEqual((await savedItems()).map((i) => i.title).sort(), ['Dentista', 'abrí el súper y agregá leche']);
});
