// The mascot's bubble in the real program: with the panel at the top and
// open, an order typed in the ask bar shows its outcome in the panel's bubble
// beside the top bar's mascot, and the island above it is its pill alone (its
// bubble would hang over the panel's bar); at the side, in the panel's bubble
// beside the panel's mascot.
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
  const shown = await waitFor(async () => (await text('main', '.panel-bubble .speech-bubble')) || null, { timeout: 10_000, interval: 50, what: 'the outcome in the panel' });
  assert.match(shown, /Comprar pan/);
  assert.equal(await app.execute('island', 'return document.querySelector(".speech-bubble, .island-bubble-area") !== null;'), false);
});

test('at the side a short outcome shows in a bubble beside the panel mascot and leaves after its drain', async () => {
  app = await App.launch({ dataFiles: { 'brisel.json': JSON.stringify(appState({ data: saved.state.data })) } });
  const mascot = () => app.execute('main', 'return document.querySelector(".nav-head svg.bsl.bsl-anchor")?.getAttribute("class") ?? null;');
  assert.match(await waitFor(mascot, { timeout: 20_000, what: 'the mascot in the side panel' }), /\bm-(contento|duerme)\b/);
  await app.execute('main', "document.querySelector('input.ask-field')?.focus();");
  await app.type('main', 'input.ask-field', 'temporizador de 5 min\uE007');
  const shown = await waitFor(async () => (await text('main', '.panel-bubble .speech-bubble')) || null, { timeout: 10_000, interval: 50, what: 'the outcome in the panel bubble' });
  const seen = Date.now();
  assert.match(shown, /Temporizador/);
  assert.match(shown, /5 min/);

  // Once it has come in: 8 px right of the mascot, its top 22 px above the mascot's middle, the tail at the left.
  const place = await waitFor(
    () =>
      app.execute('main', `
        const b = document.querySelector('.panel-bubble .speech-bubble.shown');
        if (!b) return null;
        const m = document.querySelector('.bsl-anchor').getBoundingClientRect();
        const r = b.getBoundingClientRect();
        return { dx: r.left - m.right, dy: r.top - (m.top + m.height / 2), side: b.classList.contains('side'), right: r.right, width: innerWidth };`),
    { timeout: 5_000, interval: 50, what: 'the bubble settled beside the mascot' },
  );
  assert.ok(Math.abs(place.dx - 8) <= 1, JSON.stringify(place));
  assert.ok(Math.abs(place.dy + 22) <= 1, JSON.stringify(place));
  assert.equal(place.side, true);
  assert.ok(place.right <= place.width - 12 + 1, JSON.stringify(place));

  // An ok outcome drains over its 2.6 s, then the bubble leaves.
  await waitFor(async () => (await app.execute('main', 'return document.querySelector(".panel-bubble .speech-bubble") === null;')) || null, {
    timeout: 8_000,
    interval: 100,
    what: 'the bubble gone after its drain',
  });
  assert.ok(Date.now() - seen >= 2_000, 'the bubble stayed for its drain');
});
