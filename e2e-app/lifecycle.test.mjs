// The program's life: a second launch, a start-up link, a close request, quitting,
// links from a second launch, clients of the launch socket that misbehave.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import net from 'node:net';
import path from 'node:path';
import { afterEach, test } from 'node:test';
import { APP_ID, App, alive, binary, descendants, waitFor, within } from './harness.mjs';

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

test('a link from a second launch is read once parsed: capitals in the scheme reach the page, a raw space arrives encoded', async () => {
  app = await App.launch();
  for (const [given, taken] of [['BRISEL://x', 'brisel://x'], ['brisel://a b', 'brisel://a%20b']]) {
    const second = await app.launchAgain([given]);
    assert.deepEqual([second.code, second.signal], [0, null], second.output);
    assert.deepEqual(await waitFor(async () => (await app.invoke('main', 'take_deep_link')).ok, { what: `the link ${given}` }), taken);
  }
});

test('a local client that stays silent or trickles freezes no window, and a message over the size limit still shows the panel', async () => {
  app = await App.launch();
  const socketPath = path.join(app.dirs.runtime, APP_ID, 'instance.sock');
  const silent = net.connect(socketPath);
  const trickling = net.connect(socketPath);
  // The program drops both at its deadline; a write after that fails, which is not the point here.
  for (const client of [silent, trickling]) client.on('error', () => {});
  const drip = setInterval(() => trickling.write('x'), 200);
  try {
    await new Promise((resolve) => setTimeout(resolve, 500));
    // The pages are driven through the program's main loop: a loop waiting on a client would not answer.
    assert.equal(await within(app.execute('main', 'return 1;'), 10_000), 1);

    await waitFor(async () => (await app.mapState('main')) === 'IsViewable', { what: 'the page to show main' });
    await app.requestClose('main');
    await waitFor(async () => (await app.mapState('main')) === 'IsUnMapped', { what: 'main to be unmapped' });
    const long = net.connect(socketPath, () => long.end(JSON.stringify({ args: ['x'.repeat(100_000)], cwd: '/' })));
    long.on('error', () => {}); // the program may close it once it has read enough
    await waitFor(async () => (await app.mapState('main')) === 'IsViewable', { what: 'main to be shown' });
  } finally {
    clearInterval(drip);
    silent.destroy();
    trickling.destroy();
  }
});

test('two launches at the same moment on fresh folders leave one program running', async () => {
  app = await App.launch(); // only for its folders and environment
  await app.quit();
  const env = app.env;
  const copies = [0, 1].map(() => spawn(binary, [], { env, stdio: 'ignore' }));
  try {
    const ended = await within(Promise.race(copies.map((c, i) => new Promise((resolve) => c.once('exit', (code) => resolve({ i, code }))))), 30_000);
    assert.equal(ended?.code, 0, 'neither copy handed over to the other');
    const running = copies[1 - ended.i];
    await new Promise((resolve) => setTimeout(resolve, 1_000));
    assert.ok(alive(running.pid), 'no copy kept running');
    // Its web processes outlive it for a moment; the folders go only once they have ended.
    const helpers = descendants(running.pid);
    running.kill('SIGTERM');
    const code = await new Promise((resolve) => (running.exitCode !== null ? resolve(running.exitCode) : running.once('exit', resolve)));
    assert.equal(code, 0);
    await waitFor(() => helpers.every((pid) => !alive(pid)), { timeout: 10_000, what: 'the web processes to end' });
  } finally {
    for (const c of copies) if (c.exitCode === null && c.signalCode === null) c.kill('SIGKILL');
  }
});
