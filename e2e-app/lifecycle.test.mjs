// The program's life: a second launch, a start-up link, a close request, quitting.
import assert from 'node:assert/strict';
import { afterEach, test } from 'node:test';
import { App, alive, descendants, waitFor } from './harness.mjs';

let app;
afterEach(async () => {
  await app?.stop();
  app = null;
});

test('a second launch hands over to the running program, which shows main and says "tray" "show"', async () => {
  app = await App.launch();
  await app.execute('main', "window.__tray = []; window.__BRISEL_INTERNALS__.listen('tray', (p) => window.__tray.push(p));");
  // The page shows its panel once loaded: hide it first, as the user would.
  await waitFor(async () => (await app.mapState('main')) === 'IsViewable', { what: 'the page to show main' });
  await app.requestClose('main');
  await waitFor(async () => (await app.mapState('main')) === 'IsUnMapped', { what: 'main to be unmapped' });

  const second = await app.launchAgain();
  assert.deepEqual([second.code, second.signal], [0, null], second.output);

  await waitFor(async () => (await app.mapState('main')) === 'IsViewable', { what: 'main to be mapped' });
  assert.deepEqual(await waitFor(() => app.execute('main', 'return window.__tray.length ? window.__tray : null;')), ['show']);
  assert.ok(alive(app.pid), 'the running program ended');
});

test('a close request from the window manager hides the window, and the program goes on', async () => {
  app = await App.launch();
  await app.launchAgain(); // shows main
  await waitFor(async () => (await app.mapState('main')) === 'IsViewable', { what: 'main to be mapped' });

  await app.requestClose('main');

  await waitFor(async () => (await app.mapState('main')) === 'IsUnMapped', { what: 'main to be unmapped' });
  assert.deepEqual(await app.invoke('main', 'take_deep_link'), { ok: null });
  assert.ok(alive(app.pid), 'the program ended');
});

test('a link given at launch is handed to the page once', async () => {
  app = await App.launch({ args: ['brisel://x'] });
  assert.deepEqual(await app.invoke('main', 'take_deep_link'), { ok: 'brisel://x' });
  assert.deepEqual(await app.invoke('main', 'take_deep_link'), { ok: null });
  assert.deepEqual(await app.invoke('quick', 'take_deep_link'), { ok: null });
});

test('quit_app ends the program and its helper processes with exit status 0', async () => {
  app = await App.launch();
  assert.ok(descendants(app.pid).length > 0, 'no web or network process found under the program');
  // quit() also waits for the helper processes it found to end.
  assert.deepEqual(await app.quit(), { code: 0, signal: null }, app.output());
});
