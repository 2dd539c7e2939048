// The island in the real program: with the panel at the top and open, an
// order typed in the ask bar shows its outcome in the panel, and the island
// above it is its pill alone (its bubble would hang over the panel's bar).
import assert from 'node:assert/strict';
import { afterEach, test } from 'node:test';
import { App, run, waitFor } from './harness.mjs';
import { appState } from './seed.mjs';

let app;
afterEach(async () => {
  await app?.stop();
  app = null;
});

const saved = appState({
  settings: { place: 'top' },
  data: { lists: { l1: { id: 'l1', name: 'Tareas', type: 'tareas', icon: 'listTodo', color: 'violeta', folderId: null, order: 0, updatedAt: 1 } } },
});

const text = (label, selector) => app.execute(label, 'return document.querySelector(arguments[0])?.innerText ?? "";', [selector]);

test('in the top place with the panel open an order shows its outcome in the panel, not over it', async () => {
  app = await App.launch({ dataFiles: { 'brisel.json': JSON.stringify(saved) } });
  await waitFor(() => app.execute('island', 'return !!document.querySelector(".island-pill");'), { timeout: 20_000, what: 'the island pill' });
  await run('xdotool', ['key', 'ctrl+alt+b']);
  await waitFor(async () => (await app.mapState('main')) === 'IsViewable', { what: 'the panel shown' });
  await app.execute('main', "document.querySelector('input.ask-field')?.focus();");
  await app.type('main', 'input.ask-field', 'anotá comprar pan\uE007');
  const shown = await waitFor(async () => (await text('main', '.outcome-bubble')) || null, { timeout: 10_000, interval: 50, what: 'the outcome in the panel' });
  assert.match(shown, /Comprar pan/);
  assert.equal(await app.execute('island', 'return document.querySelector(".speech-bubble, .island-bubble-area") !== null;'), false);
});

test('at the side the mascot heads the panel and the outcome stays under the ask bar', async () => {
  app = await App.launch({ dataFiles: { 'brisel.json': JSON.stringify(appState({ data: saved.state.data })) } });
  const mascot = () => app.execute('main', 'return document.querySelector(".nav-head svg.bsl.bsl-anchor")?.getAttribute("class") ?? null;');
  assert.match(await waitFor(mascot, { timeout: 20_000, what: 'the mascot in the side panel' }), /\bm-(contento|duerme)\b/);
  await app.execute('main', "document.querySelector('input.ask-field')?.focus();");
  await app.type('main', 'input.ask-field', 'anotá comprar pan\uE007');
  const shown = await waitFor(async () => (await text('main', '.outcome-bubble')) || null, { timeout: 10_000, interval: 50, what: 'the outcome under the ask bar' });
  assert.match(shown, /Comprar pan/);
});
