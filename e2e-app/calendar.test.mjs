// The calendar and the focus view in the real program: an item shows on its
// day in the week, an hour typed as digits is the hour meant, and a focus
// block started from the focus view runs.
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { afterEach, test } from 'node:test';
import { App, run, waitFor } from './harness.mjs';
import { appState, itemRecord, localDay } from './seed.mjs';

const STORE = 'brisel.json';

let app;
afterEach(async () => {
  await app?.stop();
  app = null;
});

function saved(day) {
  const item = itemRecord({ id: 'i1', listId: 'l1', title: 'Turno del dentista', due: day, time: '16:00' });
  return appState({
    calMode: 'week',
    data: {
      lists: { l1: { id: 'l1', name: 'Salud', type: 'recordatorios', icon: 'bell', color: 'ambar', folderId: null, order: 0, updatedAt: 1 } },
      items: { i1: item },
    },
  });
}

const nav = (label) => `//button[contains(@class, 'nav-item')][.//span[@class='nav-label'][normalize-space()='${label}']]`;
const text = (selector) => app.execute('main', 'return document.querySelector(arguments[0])?.innerText ?? "";', [selector]);

test('the calendar shows an item on its day; a focus block started from the focus view runs', async () => {
  const day = localDay();
  app = await App.launch({ dataFiles: { [STORE]: JSON.stringify(saved(day)) } });
  await waitFor(async () => (await text('.today-view')).length > 0, { timeout: 10_000, what: 'the panel' });

  await app.click('main', nav('Calendario'));
  await waitFor(async () => (await text(`.cal-col[data-day="${day}"]`)).includes('Turno del dentista'), { timeout: 10_000, what: "the item in today's column" });

  await app.click('main', nav('Enfoque'));
  await app.click('main', "//div[contains(@class, 'focus-buttons')]/button[normalize-space()='Empezar']");
  await waitFor(async () => (await text('.focus-buttons')).includes('Pausar'), { timeout: 10_000, what: 'the running block' });
  const first = await text('.focus-clock');
  await waitFor(async () => (await text('.focus-clock')) !== first && (await text('.nav-item .timer-badge')).length > 0, { timeout: 10_000, what: 'the clock counting down' });
});

test('"1530" typed into the hour of the add popover is 15:30', async () => {
  app = await App.launch({ dataFiles: { [STORE]: JSON.stringify(saved(localDay())) } });
  await app.click('main', nav('Calendario'));
  await app.click('main', "//header[contains(@class,'detail-header')]//button[normalize-space()='Agregar']");
  await app.type('main', "input[aria-label='Qué querés agregar']", 'Llamar al banco');
  await app.click('main', "input[aria-label='Hora']");
  await run('xdotool', ['type', '--delay', '80', '1530']);
  await waitFor(async () => (await app.execute('main', "return document.querySelector(\"input[aria-label='Hora']\").value;")) === '15:30', { what: 'the hour shown' });
  await app.click('main', "//div[@role='dialog']//button[normalize-space()='Agregar']");
  const added = await waitFor(async () => {
    const items = JSON.parse(await readFile(app.dataPath(STORE), 'utf8')).state.data.items;
    return Object.values(items).find((i) => i.title === 'Llamar al banco');
  }, { timeout: 10_000, what: 'the item in brisel.json' });
  assert.equal(added.time, '15:30');
});
