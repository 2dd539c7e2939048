// The program in a Wayland session (weston's headless back end with Xwayland),
// started as a desktop starts it: no GDK_BACKEND, WAYLAND_DISPLAY set. It takes
// X11 on Xwayland by itself, so its five windows are X windows, the panel gets
// the side layout's shape, an order typed in the panel is saved, and the panel
// draws what its page holds, also after a change of view.
// Weston's X window manager places managed windows itself (it drops the
// position of a configure request), so only sizes are checked here; the X
// window managers of GNOME and Plasma honour the position.
import assert from 'node:assert/strict';
import { mkdtemp, readFile, rm } from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { App, run, waitFor } from './harness.mjs';
import { MOST_UNLIKE, unlikePage } from './screen.mjs';
import { appState } from './seed.mjs';
import { startWeston } from './weston.mjs';

// Past the welcome, with one empty task list for the order to go to.
const SAVED = appState({
  data: { lists: { l1: { id: 'l1', name: 'Casa', type: 'tareas', icon: 'listTodo', color: 'violeta', folderId: null, order: 0, updatedAt: 1 } } },
});

let root, weston, app;
before(async () => {
  root = await mkdtemp(path.join(process.env.BRISEL_E2E_TMP || os.tmpdir(), 'brisel-wayland-'));
  weston = await startWeston(root);
  // The X tools of the harness look at the session's Xwayland.
  process.env.DISPLAY = weston.env.DISPLAY;
  app = await App.launch({ dataFiles: { 'brisel.json': JSON.stringify(SAVED) }, env: weston.env });
});
after(async () => {
  // Weston is stopped however the program's clean-up goes: a session left running keeps the test runner waiting.
  try {
    await app?.stop();
  } finally {
    weston?.stop();
    if (root) await rm(root, { recursive: true, force: true });
  }
});

async function geometry(id) {
  const info = await run('xwininfo', ['-id', id]);
  const field = (name) => Number(new RegExp(`${name}:\\s+(-?\\d+)`).exec(info)[1]);
  return { x: field('Absolute upper-left X'), y: field('Absolute upper-left Y'), width: field('Width'), height: field('Height') };
}

test('on Xwayland the five windows exist and the panel takes the side layout', async () => {
  const windows = await app.xWindows();
  assert.deepEqual(Object.keys(windows).sort(), ['island', 'main', 'popup', 'quick', 'toasts']);
  const screen = await geometry(/Window id: (\S+)/.exec(await run('xwininfo', ['-root']))[1]);
  let placed;
  await waitFor(
    async () => {
      if ((await app.mapState('main')) !== 'IsViewable') return false;
      placed = await geometry(windows.main);
      return placed.height > placed.width && placed.height <= screen.height && placed.height >= screen.height - 80;
    },
    { timeout: 15_000, what: 'the side panel, as tall as the screen' },
  ).catch(() => {});
  assert.ok(placed && placed.height > placed.width && placed.height >= screen.height - 80, `not the side panel: ${JSON.stringify(placed)}`);
  for (const label of ['quick', 'popup', 'toasts', 'island']) assert.equal(await app.mapState(label), 'IsUnMapped', label);
});

test('an order typed in the panel lands in the data file', async () => {
  await app.type('main', 'input.ask-field', 'anotá comprar pan\uE007');
  await waitFor(async () => /comprar pan/i.test(await readFile(app.dataPath('brisel.json'), 'utf8')), {
    timeout: 10_000,
    what: 'the order in brisel.json',
  });
});

test('the panel draws what its page holds, before and after a change of view', async () => {
  for (const what of ['the panel', 'all the tasks']) {
    if (what === 'all the tasks')
      await app.click('main', "//button[contains(@class, 'nav-item')][.//span[@class='nav-label'][normalize-space()='Todas las tareas']]");
    const { count, box } = await unlikePage(app, 'main', `${what} on Xwayland`, { ownPicture: true });
    assert.ok(count <= MOST_UNLIKE, `${what}: ${count} pixels of the panel differ from its page, within ${box}`);
  }
});
