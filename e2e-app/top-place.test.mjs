// The panel at the top of the screen with the island above it, and the panel
// hidden at a side: what the toggle shortcut, a finished timer and the
// pointer at the screen's edge do to the real windows. With the panel open
// the island is its pill alone, above the panel; hidden, it carries the notices.
import assert from 'node:assert/strict';
import { afterEach, test } from 'node:test';
import { App, run, waitFor } from './harness.mjs';
import { appState } from './seed.mjs';

let app;
afterEach(async () => {
  await app?.stop();
  app = null;
});

const xdotool = (...args) => run('xdotool', args.map(String));
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function geometry(label) {
  const info = await run('xwininfo', ['-id', (await app.xWindows())[label]]);
  const field = (name) => Number(new RegExp(`${name}:\\s+(-?\\d+)`).exec(info)[1]);
  return { x: field('Absolute upper-left X'), y: field('Absolute upper-left Y'), width: field('Width'), height: field('Height') };
}

const overlap = (a, b) => a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;

/** Waits until the window stops moving for half a second and answers where it is. */
async function settled(label) {
  let last = null;
  let still = 0;
  await waitFor(async () => {
    const now = await geometry(label);
    still = last && JSON.stringify(now) === JSON.stringify(last) ? still + 1 : 0;
    last = now;
    return still >= 5;
  }, { interval: 100, timeout: 15_000, what: `${label} settled` });
  return last;
}

const mapped = (label) => waitFor(async () => (await app.mapState(label)) === 'IsViewable', { what: `${label} shown` });
const unmapped = (label) => waitFor(async () => (await app.mapState(label)) !== 'IsViewable', { what: `${label} hidden` });
const islandText = () => app.execute('island', 'return document.querySelector(".island-content")?.innerText ?? "";');

test('at the top the toggle shortcut shows and hides the panel, which sits under the island without touching it', async () => {
  app = await App.launch({ dataFiles: { 'brisel.json': JSON.stringify(appState({ settings: { place: 'top' } })) } });
  await waitFor(() => app.execute('island', 'return !!document.querySelector(".island-pill");'), { timeout: 20_000, what: 'the island' });
  assert.equal(await app.mapState('main'), 'IsUnMapped', 'the top panel starts hidden');

  for (const round of [1, 2]) {
    await xdotool('key', 'ctrl+alt+b');
    await mapped('main');
    const [panel, island] = [await settled('main'), await settled('island')];
    assert.equal(await app.mapState('island'), 'IsViewable');
    assert.ok(!overlap(panel, island), `round ${round}: panel ${JSON.stringify(panel)} and island ${JSON.stringify(island)} overlap`);
    assert.ok(island.y + island.height <= panel.y, 'the island ends above the panel');

    await xdotool('key', 'ctrl+alt+b');
    await unmapped('main');
  }
});

test('a timer that ends with the panel hidden opens it with the notice, the island above it and uncovered', async () => {
  const timers = [{ id: 't1', name: 'Té', total: 60, endAt: Date.now() + 6_000, left: null, done: false }];
  app = await App.launch({
    dataFiles: { 'brisel.json': JSON.stringify(appState({ timers, settings: { place: 'top', islandMode: 'auto' } })) },
  });
  await waitFor(() => app.execute('main', 'return document.readyState === "complete";'), { timeout: 20_000, what: 'the panel page' });
  assert.equal(await app.mapState('main'), 'IsUnMapped', 'the panel starts hidden');
  const notice = () => app.execute('main', 'return document.querySelector(".panel-bubble .speech-bubble")?.innerText ?? "";');
  const shown = await waitFor(async () => ((await notice()).includes('¡Té!') ? notice() : null), {
    timeout: 20_000,
    what: 'the notice in the panel',
  });
  assert.match(shown, /Terminó el temporizador/);
  await mapped('main');
  await mapped('island');
  const [panel, island] = [await settled('main'), await settled('island')];
  assert.ok(!overlap(panel, island), `panel ${JSON.stringify(panel)} and island ${JSON.stringify(island)} overlap`);
  // Highest in the window manager's stacking order: nothing covers the island.
  const stacking = await run('xprop', ['-root', '_NET_CLIENT_LIST_STACKING']);
  const ids = (stacking.split('#')[1] ?? '').split(',').map((id) => Number(id.trim()));
  assert.equal(ids.at(-1), Number((await app.xWindows()).island), `stacking: ${stacking}`);

  // Hidden again with the notice still there, the island carries it.
  await xdotool('key', 'ctrl+alt+b');
  await unmapped('main');
  await waitFor(async () => (await islandText()).includes('¡Té!'), { what: 'the notice in the island' });
  assert.equal(await app.mapState('island'), 'IsViewable');
});

test('auto-hide: the edge reveals the panel, which goes again when the pointer leaves without entering it', async () => {
  app = await App.launch({
    dataFiles: { 'brisel.json': JSON.stringify(appState({ settings: { place: 'side', side: 'left', mode: 'autohide' } })) },
  });
  await waitFor(() => app.execute('main', 'return !!document.querySelector(".edge-strip");'), { timeout: 20_000, what: 'the edge strip' });
  const strip = await settled('main');
  assert.equal(strip.width, 6);
  const middle = strip.y + Math.round(strip.height / 2);
  const reveal = async () => {
    await xdotool('mousemove', '--sync', 900, middle);
    await xdotool('mousemove', '--sync', strip.x + 2, middle);
    await waitFor(async () => (await geometry('main')).width > 6, { what: 'the panel revealed' });
    return settled('main');
  };
  const isStrip = () => waitFor(async () => (await geometry('main')).width === 6, { timeout: 5_000, what: 'the strip again' });

  // Touched and left at once: back to the strip.
  const panel = await reveal();
  await xdotool('mousemove', '--sync', panel.x + panel.width + 200, middle);
  await isStrip();

  // Entered, the panel stays; left, it goes.
  await reveal();
  await xdotool('mousemove', '--sync', panel.x + 60, middle);
  await sleep(1_500);
  assert.ok((await geometry('main')).width > 6, 'the panel stays open while the pointer is in it');
  await xdotool('mousemove', '--sync', panel.x + panel.width + 200, middle);
  await isStrip();
});
