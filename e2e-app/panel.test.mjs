// The main window's page driving the shell: the panel it lays out and shows,
// shown again by a second launch, and a global shortcut it registers, pressed
// on the X server.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { App, run, waitFor } from './harness.mjs';
import { appState } from './seed.mjs';

async function geometryOf(app, label) {
  const id = (await app.xWindows())[label];
  const info = await run('xwininfo', ['-id', id]);
  const field = (name) => Number(new RegExp(`${name}:\\s+(-?\\d+)`).exec(info)[1]);
  return { x: field('Absolute upper-left X'), y: field('Absolute upper-left Y'), width: field('Width'), height: field('Height') };
}

async function workArea() {
  const root = await run('xprop', ['-root', '-notype', '_NET_WORKAREA']);
  const [x, y, w, h] = /=\s*(.*)/.exec(root)[1].split(',').map(Number);
  return { x, y, w, h };
}

describe('the panel and its shortcuts', () => {
  let app;
  before(async () => {
    app = await App.launch();
  });
  after(async () => {
    await app?.stop();
  });

  const geometry = (label) => geometryOf(app, label);

  test('on a first run the page shows the welcome panel centred on the screen', async () => {
    await waitFor(async () => (await app.mapState('main')) === 'IsViewable', { what: 'main to be shown' });
    const { x: wx, y: wy, w: ww, h: wh } = await workArea();
    let last;
    await waitFor(
      async () => {
        last = await geometry('main');
        return last.width === 560 && last.height === 640;
      },
      { timeout: 10_000, what: 'the welcome size' },
    ).catch(() => {});
    assert.deepEqual([last.width, last.height], [560, 640]);
    assert.ok(Math.abs(last.x + last.width / 2 - (wx + ww / 2)) <= 1, `not centred across: ${JSON.stringify(last)}`);
    assert.ok(last.y >= wy && last.y + last.height <= wy + wh, `outside the work area: ${JSON.stringify(last)}`);
  });

  test('a global shortcut registered by a page fires when pressed', async () => {
    await app.execute(
      'quick',
      "window.__keys = []; window.__BRISEL_INTERNALS__.listen('shell:shortcut', (p) => window.__keys.push(p));",
    );
    assert.deepEqual(
      await app.invoke('quick', 'plugin:global-shortcut|register', { shortcuts: ['CommandOrControl+Alt+J'] }),
      { ok: null },
    );
    await run('xdotool', ['key', 'ctrl+alt+j']);
    const heard = await waitFor(() => app.execute('quick', 'return window.__keys.length ? window.__keys : null;'), {
      timeout: 10_000,
      what: 'the shortcut event',
    });
    assert.deepEqual(heard, [{ shortcut: 'CommandOrControl+Alt+J', state: 'Pressed' }]);

    // Registering the same key twice is refused, and unregistering lets it go.
    const again = await app.invoke('quick', 'plugin:global-shortcut|register', { shortcuts: ['CommandOrControl+Alt+J'] });
    assert.match(again.err ?? "", /ya está registrado/);
    assert.deepEqual(await app.invoke('quick', 'plugin:global-shortcut|unregister_all'), { ok: null });
    assert.deepEqual(await app.invoke('quick', 'plugin:global-shortcut|is_registered', { shortcut: 'CommandOrControl+Alt+J' }), { ok: false });
  });
});

test('past the welcome, the panel sits at the right edge of the work area and a second launch shows it again there', async () => {
  const saved = appState();
  const app = await App.launch({ dataFiles: { 'brisel.json': JSON.stringify(saved) } });
  try {
    const wa = await workArea();
    let placed;
    await waitFor(
      async () => {
        if ((await app.mapState('main')) !== 'IsViewable') return false;
        placed = await geometryOf(app, 'main');
        // Placed beside the right edge, within the work area, taller than it is wide.
        return placed.x + placed.width <= wa.x + wa.w && placed.x + placed.width >= wa.x + wa.w - 40 && placed.height > placed.width;
      },
      { timeout: 15_000, what: 'the side panel at the right edge' },
    );
    assert.ok(placed.y >= wa.y && placed.y + placed.height <= wa.y + wa.h, `outside the work area: ${JSON.stringify(placed)}`);

    await app.requestClose('main');
    await waitFor(async () => (await app.mapState('main')) !== 'IsViewable', { what: 'main to be hidden' });
    const second = await app.launchAgain();
    assert.equal(second.code, 0, second.output);
    await waitFor(async () => (await app.mapState('main')) === 'IsViewable', { timeout: 10_000, what: 'main shown again' });
    let again;
    await waitFor(
      async () => {
        again = await geometryOf(app, 'main');
        return again.x === placed.x && again.width === placed.width;
      },
      { timeout: 10_000, what: 'the same place' },
    ).catch(() => {});
    assert.deepEqual(again, placed);
  } finally {
    await app.stop();
  }
});
