// The calendar and the focus view in the real program: an item shows on its
// day in the week, and a focus block started from the focus view runs.
import { afterEach, test } from 'node:test';
import { App, waitFor } from './harness.mjs';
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
