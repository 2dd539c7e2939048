// Windows larger than what they draw (the palette's margin, the island's room
// for its bubble) are transparent around their cards. Without a compositing
// manager X shows that transparency black, so there the program shapes them to
// what they show: the palette opened over the panel leaves the panel and the
// desktop around its card as they were, the island covers nothing beside its
// pill; once a compositing manager runs, the windows are whole again.
import assert from 'node:assert/strict';
import { after, afterEach, test } from 'node:test';
import { App, run, waitFor } from './harness.mjs';
import { MOST_UNLIKE, grab, settled, startCompositor, unlikePage } from './screen.mjs';
import { appState } from './seed.mjs';

// The desktop behind the windows, so that black shows.
const DESKTOP = '#3a6f9c';

let app;
let compositor = null;
afterEach(async () => {
  compositor?.kill();
  compositor = null;
  await app?.stop();
  app = null;
});
after(() => run('xsetroot', ['-solid', 'black']));

const lists = { l1: { id: 'l1', name: 'Casa', type: 'tareas', icon: 'listTodo', color: 'violeta', folderId: null, order: 0, updatedAt: 1 } };

/**
 * Pixels of `rect` (on the screen) that show black in `now`, and did not in
 * `before` when it is given; `cut` (also on the screen) is left out.
 */
function blackPixels(now, rect, cut, before = null) {
  const black = (p, i) => Math.max(p.data[i], p.data[i + 1], p.data[i + 2]) <= 8;
  let count = 0;
  for (let y = rect.y; y < rect.y + rect.height; y++)
    for (let x = rect.x; x < rect.x + rect.width; x++) {
      if (x >= cut.x && x < cut.x + cut.width && y >= cut.y && y < cut.y + cut.height) continue;
      const i = 3 * (y * now.width + x);
      if (black(now, i) && !(before && black(before, i))) count++;
    }
  return count;
}

const near = (a, b) => Math.abs(a - b) <= 1;

const screen = async () => {
  const info = await run('xwininfo', ['-root']);
  const field = (name) => Number(new RegExp(`${name}:\\s+(\\d+)`).exec(info)[1]);
  return { x: 0, y: 0, width: field('Width'), height: field('Height') };
};

/** A page's element rectangle on the screen. */
async function onScreen(label, selector) {
  const at = await app.geometry(label);
  const r = await app.execute(label, 'const r = document.querySelector(arguments[0]).getBoundingClientRect(); return [r.left, r.top, r.width, r.height];', [selector]);
  return { x: at.x + Math.round(r[0]), y: at.y + Math.round(r[1]), width: Math.round(r[2]), height: Math.round(r[3]) };
}

/** The extents of the window's bounding shape, relative to the window: {x, y, width, height}. */
async function shapeOf(label) {
  const info = await run('xwininfo', ['-shape', '-id', (await app.xWindows())[label]]);
  const extents = /Window shape extents:\s+(\d+)x(\d+)\+(-?\d+)\+(-?\d+)/.exec(info)?.map(Number);
  if (!extents) return { ...(await app.geometry(label)), x: 0, y: 0 }; // not shaped: the whole window
  const [, width, height, x, y] = extents;
  return { x, y, width, height };
}

for (const theme of ['dark', 'light'])
  test(`without a compositing manager the palette over the panel leaves no black frame around its card (${theme} theme)`, async () => {
    await run('xsetroot', ['-solid', DESKTOP]);
    app = await App.launch({ dataFiles: { 'brisel.json': JSON.stringify(appState({ settings: { theme }, data: { lists } })) } });
    await waitFor(async () => (await app.mapState('main')) === 'IsViewable', { what: 'the panel' });
    assert.ok((await unlikePage(app, 'main', `the panel, ${theme}`)).count <= MOST_UNLIKE, 'the panel is drawn');
    const whole = await screen();
    const before = await settled(whole);

    await app.type('main', 'input.ask-field', '\uE009k\uE000');
    await waitFor(async () => (await app.mapState('popup')) === 'IsViewable', { what: 'the palette window' });
    const { count } = await unlikePage(app, 'popup', `the palette, ${theme}`, { box: '.popup-palette .palette' });
    assert.ok(count <= MOST_UNLIKE, `the palette's card is drawn (${count} pixels differ)`);
    const now = await grab(whole);
    const card = await onScreen('popup', '.popup-palette .palette');
    const black = blackPixels(now, await app.geometry('popup'), card, before);
    assert.equal(black, 0, `${black} pixels around the palette's card turned black`);
  });

test('the island covers nothing beside what it shows, and is whole while a compositing manager runs', async () => {
  await run('xsetroot', ['-solid', DESKTOP]);
  app = await App.launch({ dataFiles: { 'brisel.json': JSON.stringify(appState({ settings: { place: 'top', islandMode: 'always' }, data: { lists } })) } });
  await waitFor(async () => (await app.mapState('island')) === 'IsViewable', { timeout: 20_000, what: 'the island' });
  // The pill on the screen, when the window is shaped to it.
  const shapedToPill = async () => {
    const [shape, pill, at] = [await shapeOf('island'), await onScreen('island', '.island-pill'), await app.geometry('island')];
    return near(shape.width, pill.width) && near(shape.height, pill.height) && near(at.x + shape.x, pill.x) && near(at.y + shape.y, pill.y) && pill;
  };
  const pill = await waitFor(shapedToPill, { timeout: 10_000, what: 'the island shaped to its pill' });
  const { count } = await unlikePage(app, 'island', 'the island', { box: '.island-pill' });
  assert.ok(count <= MOST_UNLIKE, `the pill is drawn (${count} pixels differ)`);
  const island = await app.geometry('island');
  const black = blackPixels(await settled(await screen()), island, pill);
  assert.equal(black, 0, `${black} pixels beside the island's pill are black`);

  compositor = startCompositor();
  const whole = async () => {
    const [shape, at] = [await shapeOf('island'), await app.geometry('island')];
    return shape.width === at.width && shape.height === at.height;
  };
  await waitFor(whole, { timeout: 15_000, what: 'the whole island window' });
  compositor.kill();
  compositor = null;
  await waitFor(shapedToPill, { timeout: 15_000, what: 'the island shaped to its pill again' });
});
