// The first frame the user sees: the main window is shown only once its page
// is ready and drawn (until then it may be mapped behind an empty shape, where
// WebKit draws it unseen), and the other windows' pages wait until it is on screen.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { App, run, waitFor, windowPlace } from './harness.mjs';
import { colours, grab } from './screen.mjs';
import { appState } from './seed.mjs';

// The capture leaves out this much of each edge: the rounded corners show what is behind the window.
const CORNER = 24;

let app;
let shownSeenAt = null; // wall-clock ms when the main window was first seen shown: at or after it was shown
let firstSeen = null; // what the screen showed over the window then
let watching = true;

/** What the screen shows over window `id` inside its corners. */
async function capture(id) {
  const { x, y, width, height } = await windowPlace(id);
  return grab({ x: x + CORNER, y: y + CORNER, width: width - 2 * CORNER, height: height - 2 * CORNER });
}

/** Polls the X server for the main window of `pid` being viewable with a shape that is not empty. */
async function watchShown(pid) {
  while (watching && shownSeenAt === null) {
    const ids = (await run('xdotool', ['search', '--onlyvisible', '--pid', String(pid), '--name', '.']).catch(() => '')).split(/\s+/);
    const seenAt = performance.timeOrigin + performance.now();
    for (const id of ids.filter(Boolean)) {
      if (!/WM_WINDOW_ROLE = "main"/.test(await run('xprop', ['-notype', '-id', id, 'WM_WINDOW_ROLE']).catch(() => ''))) continue;
      if (/Window shape extents:\s+0x0\b/.test(await run('xwininfo', ['-shape', '-id', id]).catch(() => ''))) continue;
      shownSeenAt = seenAt;
      firstSeen = await capture(id);
    }
    if (shownSeenAt === null) await new Promise((resolve) => setTimeout(resolve, 10));
  }
}

before(async () => {
  app = await App.launch({
    dataFiles: { 'brisel.json': JSON.stringify(appState()) },
    onSpawn: (pid) => void watchShown(pid),
  });
});

after(async () => {
  watching = false;
  await app?.stop();
});

/** Wall-clock ms of a page's mark, or null. */
const markAt = (label, name) =>
  app.execute(label, `const m = performance.getEntriesByName(${JSON.stringify(name)})[0]; return m ? performance.timeOrigin + m.startTime : null;`);

test('the main window is shown only once its page is ready to draw its first frame', async () => {
  const ready = await markAt('main', 'brisel:ready');
  assert.ok(ready, 'the page marks its readiness');
  await waitFor(() => shownSeenAt, { what: 'the main window to be shown' });
  assert.ok(ready <= shownSeenAt, `ready ${(ready - shownSeenAt).toFixed(0)} ms after the window was shown`);
});

test('the first look at the main window finds its page drawn, not an empty box', async () => {
  await waitFor(() => firstSeen, { what: 'the main window to be shown' });
  assert.ok(colours(firstSeen, 2) > 1, 'the window showed one colour only');
});

test('the other windows load their pages only after the main page is ready', async () => {
  const ready = await markAt('main', 'brisel:ready');
  for (const label of ['quick', 'popup', 'island', 'toasts']) {
    const started = await app.execute(label, 'return performance.timeOrigin;');
    assert.ok(started > ready, `${label} started loading ${(ready - started).toFixed(0)} ms before the main page was ready`);
  }
});
