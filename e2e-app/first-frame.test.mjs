// The first frame the user sees: the main window is mapped only once its page
// is ready to draw its first frame whole, and the other windows' pages wait until it is on screen.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { App, run, waitFor } from './harness.mjs';
import { appState } from './seed.mjs';

let app;
let mappedSeenAt = null; // wall-clock ms when the main window was first seen mapped: at or after its map
let watching = true;

/** Polls the X server for the main window of `pid` being viewable. */
async function watchMap(pid) {
  while (watching && mappedSeenAt === null) {
    const ids = (await run('xdotool', ['search', '--onlyvisible', '--pid', String(pid), '--name', '.']).catch(() => '')).split(/\s+/);
    const seenAt = performance.timeOrigin + performance.now();
    for (const id of ids.filter(Boolean))
      if (/WM_WINDOW_ROLE = "main"/.test(await run('xprop', ['-notype', '-id', id, 'WM_WINDOW_ROLE']).catch(() => ''))) mappedSeenAt = seenAt;
    if (mappedSeenAt === null) await new Promise((resolve) => setTimeout(resolve, 10));
  }
}

before(async () => {
  app = await App.launch({
    dataFiles: { 'brisel.json': JSON.stringify(appState()) },
    onSpawn: (pid) => void watchMap(pid),
  });
});

after(async () => {
  watching = false;
  await app?.stop();
});

/** Wall-clock ms of a page's mark, or null. */
const markAt = (label, name) =>
  app.execute(label, `const m = performance.getEntriesByName(${JSON.stringify(name)})[0]; return m ? performance.timeOrigin + m.startTime : null;`);

test('the main window is mapped only once its page is ready to draw its first frame', async () => {
  const ready = await markAt('main', 'brisel:ready');
  assert.ok(ready, 'the page marks its readiness');
  await waitFor(() => mappedSeenAt, { what: 'the main window to be mapped' });
  assert.ok(ready <= mappedSeenAt, `ready ${(ready - mappedSeenAt).toFixed(0)} ms after the map`);
});

test('the other windows load their pages only after the main page is ready', async () => {
  const ready = await markAt('main', 'brisel:ready');
  for (const label of ['quick', 'popup', 'island', 'toasts']) {
    const started = await app.execute(label, 'return performance.timeOrigin;');
    assert.ok(started > ready, `${label} started loading ${(ready - started).toFixed(0)} ms before the main page was ready`);
  }
});
