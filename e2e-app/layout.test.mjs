// Window placement, the island's click-through and edge watch, and the
// display watcher, read back from the X server.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { App, run, waitFor } from './harness.mjs';

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

describe('layout on X', () => {
  let app;
  before(async () => {
    app = await App.launch();
    // The page lays out and shows its own first-run panel once loaded; let that
    // land first, so it cannot move the panel under a test's placement.
    await waitFor(async () => (await app.mapState('main')) === 'IsViewable', { what: 'the page to show main' });
    await settles('main', { width: 560, height: 640 });
  });
  after(async () => {
    await app?.stop();
  });

  async function ok(command, args) {
    assert.deepEqual(await app.invoke('main', command, args), { ok: null }, command);
  }

  // The window's own rectangle on the screen, in X pixels.
  async function geometry(label) {
    const id = (await app.xWindows())[label];
    const info = await run('xwininfo', ['-id', id]);
    const field = (name) => Number(new RegExp(`${name}:\\s+(-?\\d+)`).exec(info)[1]);
    return {
      x: field('Absolute upper-left X'),
      y: field('Absolute upper-left Y'),
      width: field('Width'),
      height: field('Height'),
    };
  }

  // Waits for the window manager to carry out a placement; answers the rectangle.
  async function settles(label, want) {
    let last;
    const matches = async () => {
      last = await geometry(label);
      return Object.keys(want).every((k) => last[k] === want[k]);
    };
    await waitFor(matches, { timeout: 10_000, what: `${label} at ${JSON.stringify(want)}` }).catch(() => {});
    assert.deepEqual(Object.fromEntries(Object.keys(want).map((k) => [k, last[k]])), want, label);
    return last;
  }

  async function workArea() {
    const root = await run('xprop', ['-root', '-notype', '_NET_WORKAREA']);
    const [x, y, w, h] = /=\s*(.*)/.exec(root)[1].split(',').map(Number);
    return { x, y, w, h };
  }

  // Starts recording an event in a window's page.
  function record(label, event) {
    return app.execute(
      label,
      `const [event] = arguments;
       window.__heard ??= {};
       window.__heard[event] = [];
       window.__BRISEL_INTERNALS__.listen(event, (p) => window.__heard[event].push(p));`,
      [event],
    );
  }
  const heard = (label, event) => app.execute(label, 'return window.__heard[arguments[0]];', [event]);

  function recordClicks(label) {
    return app.execute(label, `window.__downs = 0; addEventListener('mousedown', () => window.__downs++, true);`);
  }
  const clicks = (label) => app.execute(label, 'return window.__downs;');

  // A move as a device makes it: xdotool's absolute move warps the pointer, which
  // the X server reports to the window beneath only; its relative move goes
  // through the test device, whose moves every listener hears, as a mouse's.
  const pointer = async (x, y) => {
    const from = y > 0 ? y - 1 : y + 1;
    await run('xdotool', ['mousemove', '--sync', String(x), String(from)]);
    await run('xdotool', ['mousemove_relative', '--sync', '--', '0', String(y - from)]);
  };

  test('the panel takes the rectangle the layout gives on the work area', async () => {
    const wa = await workArea();
    const cases = [
      [
        { side: 'right', mode: 'floating', width: 380 },
        { x: wa.x + wa.w - 12 - 380, y: wa.y + 12, width: 380, height: wa.h - 24 },
      ],
      [{ side: 'left', mode: 'docked', width: 300 }, { x: wa.x, y: wa.y, width: 300, height: wa.h }],
      [{ side: 'left', mode: 'floating', width: 300, strip: true }, { x: wa.x, y: wa.y, width: 6, height: wa.h }],
      // Under the island's band of 58 px at the top of the screen.
      [
        { side: 'top', mode: 'floating', width: 600 },
        { x: wa.x + (wa.w - 600) / 2, y: Math.max(wa.y + 8, 58), width: 600, height: 560 },
      ],
    ];
    await ok('set_panel_visible', { visible: true, focus: false });
    for (const [layout, want] of cases) {
      await ok('set_panel_layout', { layout: { monitor: 0, reserve: 0, strip: false, ...layout } });
      await settles('main', want);
    }
  });

  test('a click outside the island\'s hit areas reaches the window beneath it', async () => {
    // The panel across the work area less its margins (a window covering the
    // whole screen would count as full screen), under the island at the top centre.
    const wa = await workArea();
    const sheet = { monitor: 0, side: 'left', mode: 'floating', width: wa.w, reserve: 0, strip: false };
    await ok('set_panel_layout', { layout: sheet });
    await ok('set_panel_visible', { visible: true, focus: false });
    await ok('show_island', { width: 360, height: 48, monitor: 0 });
    await ok('island_hit_areas', { rects: [[0, 0, 100, 48]] });
    const island = await settles('island', { x: (wa.w - 360) / 2 + wa.x, y: 0, width: 360, height: 48 });
    await settles('main', { x: wa.x + 12, y: wa.y + 12, width: wa.w - 24 });
    await recordClicks('main');
    await recordClicks('island');

    // Over the island but outside its hit area, below which the panel lies.
    await pointer(island.x + 250, 30);
    await sleep(400); // ten polls of the watcher
    await run('xdotool', ['click', '1']);
    await waitFor(async () => (await clicks('main')) === 1, { timeout: 5_000, what: 'the click in main' });
    assert.equal(await clicks('island'), 0);

    // Inside the hit area the island takes the click.
    await pointer(island.x + 50, 30);
    await sleep(400);
    await run('xdotool', ['click', '1']);
    await waitFor(async () => (await clicks('island')) === 1, { timeout: 5_000, what: 'the click in the island' });
    assert.equal(await clicks('main'), 1);

    await ok('hide_island');
    await ok('set_panel_visible', { visible: false, focus: false });
  });

  test('the pointer at the top edge gives "island-near" true, then false', async () => {
    const wa = await workArea();
    await ok('island_hit_areas', { rects: [] });
    await ok('island_watch_edge', { monitor: 0 });
    await pointer(wa.x + 50, wa.y + 500);
    await sleep(200);
    await record('main', 'island-near');

    await pointer(wa.x + wa.w / 2, 0);
    const near = async (count) => (await heard('main', 'island-near')).length === count;
    await waitFor(() => near(1), { timeout: 5_000, what: 'island-near true' });
    await pointer(wa.x + wa.w / 2, 300);
    await waitFor(() => near(2), { timeout: 5_000, what: 'island-near false' });
    assert.deepEqual(await heard('main', 'island-near'), [true, false]);
    await ok('island_watch_edge', {});
  });

  test('a monitor added with xrandr is reported once with "displays-changed"', async () => {
    const before = (await app.invoke('main', 'list_monitors')).ok;
    await record('main', 'displays-changed');
    await run('xrandr', ['--setmonitor', 'brisel-e2e', '640/169x480/127+0+0', 'none']);
    try {
      const reported = async () => (await heard('main', 'displays-changed')).length >= 1;
      await waitFor(reported, { timeout: 10_000, what: 'displays-changed' });
      await sleep(2_000); // three more polls of the watcher
      assert.deepEqual(await heard('main', 'displays-changed'), [null]);
      const now = (await app.invoke('main', 'list_monitors')).ok;
      assert.equal(now.length, before.length + 1);
      assert.ok(now.some((m) => m.name === 'brisel-e2e' && m.width === 640 && m.height === 480), JSON.stringify(now));
    } finally {
      await run('xrandr', ['--delmonitor', 'brisel-e2e']).catch(() => {});
    }
  });
});
