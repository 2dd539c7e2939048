// Global shortcuts in a Wayland session, through a stand-in desktop portal on a
// private bus: the desktop binds the keys the page registers, reports a press,
// and a key the user turns down is named in the shortcut editor.
import assert from 'node:assert/strict';
import { mkdtemp, rm } from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { linesOf, startBus, startDaemon } from './bus.mjs';
import { App, repoRoot, waitFor } from './harness.mjs';
import { appState } from './seed.mjs';

let root, bus, portal, app;
let said = [];
before(async () => {
  root = await mkdtemp(path.join(process.env.BRISEL_E2E_TMP || os.tmpdir(), 'brisel-portal-'));
  bus = await startBus(root);
  portal = startDaemon('/usr/bin/python3', [path.join(repoRoot, 'e2e-app/fake-portal.py'), '--refuse', 'CTRL+ALT+R'], {
    ...process.env,
    DBUS_SESSION_BUS_ADDRESS: bus.address,
  });
  said = linesOf(portal);
  await waitFor(() => said.includes('ready'), { what: 'the fake portal on the bus' });
  // A Wayland session: the program runs on X (this display) all the same.
  const saved = appState({ settings: { shortcuts: { toggle: 'Ctrl+Alt+T', quick: 'Ctrl+Alt+R', search: 'Ctrl+K', collapse: 'Ctrl+Alt+C', voice: 'Ctrl+Alt+V' } } });
  app = await App.launch({
    dataFiles: { 'brisel.json': JSON.stringify(saved) },
    env: { DBUS_SESSION_BUS_ADDRESS: bus.address, WAYLAND_DISPLAY: 'brisel-e2e-none', XDG_SESSION_TYPE: 'wayland' },
  });
});
after(async () => {
  portal?.kill('SIGTERM');
  bus?.daemon.kill('SIGTERM');
  await app?.stop();
  if (root) await rm(root, { recursive: true, force: true });
});

const heard = (line) => waitFor(() => said.includes(line), { timeout: 10_000, what: `the portal to say «${line}»; it said ${JSON.stringify(said)}` });

test('the keys the page registers at start go to the desktop, which binds them but the one the user turns down', async () => {
  await heard('bound <Control><Alt>T CTRL+ALT+T');
  await heard('bound <Control><Alt>V CTRL+ALT+V');
  await heard('refused <Control><Alt>R');
});

test('a key the page registers is bound once the desktop confirms it, and its press reaches the page', async () => {
  await app.execute('quick', "window.__keys = []; window.__BRISEL_INTERNALS__.listen('shell:shortcut', (p) => window.__keys.push(p));");
  assert.deepEqual(await app.invoke('quick', 'plugin:global-shortcut|register', { shortcuts: ['CommandOrControl+Alt+J'] }), { ok: 'confirm' });
  await heard('bound <Control><Alt>J CTRL+ALT+J');
  portal.stdin.write('activate <Control><Alt>J\n');
  const keys = await waitFor(() => app.execute('quick', 'return window.__keys.length ? window.__keys : null;'), { what: 'the press' });
  assert.deepEqual(keys, [{ shortcut: 'CommandOrControl+Alt+J', state: 'Pressed' }]);
});

test('the shortcut editor names the key the desktop turned down', async () => {
  await app.click('main', `//button[normalize-space()='Ajustes']`);
  await app.click('main', `.settings-nav-row[data-page="startup"]`);
  const note = await waitFor(() => app.execute('main', 'return document.querySelector(".shortcut-editor .shortcut-note")?.innerText || null;'), {
    what: 'the note of the shortcut editor',
  });
  assert.equal(note, 'Tu escritorio no aceptó el atajo Ctrl + Alt + R. Elegí otro o aceptalo cuando te lo pida.');
});
