// Spanish orders typed in the real program's ask bar land in brisel.json as
// the records they name: a day with its hour and fraction, and two orders in
// one sentence.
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

test('«abrí el súper y agregá leche» opens the list and saves the item in it', async () => {
  await typeOrder('abrí el súper y agregá leche');
  const saved = await waitFor(async () => (await savedItems()).find((i) => i.title === 'Leche') ?? null, {
    timeout: 10_000,
    what: 'the item in brisel.json',
  });
  assert.equal(saved.listId, 'l2');
  assert.equal((await savedItems()).length, 2);
});
