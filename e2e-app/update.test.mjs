// A new version found after start: announced with "Actualizar ahora", downloaded
// from a service on this computer, checked against the key, swapped into the
// installed tree, and the new program started in place of the old one.
import assert from 'node:assert/strict';
import { readlinkSync } from 'node:fs';
import { access, chmod, copyFile, mkdir, mkdtemp, readdir, readFile, writeFile } from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import { afterEach, test } from 'node:test';
import { linesOf, startBus, startDaemon } from './bus.mjs';
import { alive, App, binary, freePort, repoRoot, run, waitFor, within } from './harness.mjs';
import { sendJson, startLoopbackService } from './loopback.mjs';
import { appState } from './seed.mjs';

let app;
let service;
// The new copy of an update that installs the real program, which the tests drive too.
let fresh;
// A session bus of a test's own, and the tray watcher on it.
let bus, watcher;
afterEach(async () => {
  await fresh?.stop();
  await app?.stop();
  service?.stop();
  watcher?.kill('SIGTERM');
  bus?.daemon.kill('SIGTERM');
  app = service = fresh = bus = watcher = null;
});

const NEW_VERSION = '0.1.99';
const PLATFORM = process.arch === 'arm64' ? 'linux-aarch64' : 'linux-x86_64';

const tmpDir = () => mkdtemp(path.join(process.env.BRISEL_E2E_TMP || os.tmpdir(), 'brisel-update-'));
const exists = (file) => access(file).then(() => true, () => false);

/** A signed package of `files`: name to the text of a script, or {copy: path} for a copy of that program. */
async function signedPackage(dir, files) {
  const contents = path.join(dir, 'pkg');
  await mkdir(contents);
  for (const [name, body] of Object.entries(files)) {
    const file = path.join(contents, name);
    if (typeof body === 'string') await writeFile(file, body);
    else await copyFile(body.copy, file);
    await chmod(file, 0o755);
  }
  const file = path.join(dir, 'brisel.tar.gz');
  await run('tar', ['-czf', file, '-C', contents, ...Object.keys(files)], { timeout: 60_000 });
  const pub = path.join(dir, 'k.pub');
  const sec = path.join(dir, 'k.key');
  await run('minisign', ['-G', '-W', '-f', '-p', pub, '-s', sec]);
  await run('minisign', ['-S', '-s', sec, '-m', file, '-x', file + '.minisig', '-t', `version:${NEW_VERSION}`]);
  return {
    bytes: await readFile(file),
    signature: await readFile(file + '.minisig', 'utf8'),
    pubkey: Buffer.from(await readFile(pub)).toString('base64'),
  };
}

// A stand-in for the new version: notes the arguments it was started with and,
// when it "starts", does what a started Brisel does: ends its trial and removes
// the tree it replaced.
function markingProgram(mark, { starts = true } = {}) {
  const started = starts ? `rm -rf "$(dirname "$0")/.brisel-trial" "$(dirname "$0")/../.brisel.previous"\n` : '';
  return `#!/bin/sh\nprintf '%s' "$*" > '${mark}'\n${started}`;
}

async function findButton(label) {
  for (const window of ['main', 'toasts']) {
    const found = await app.execute(window, "return [...document.querySelectorAll('button')].some((b) => b.textContent.trim() === arguments[0]);", [label]);
    if (found) return window;
  }
  return null;
}

// Launches the installed copy with a service that offers `pkg` until it has
// been downloaded; answers the tree.
async function launchInstalled(dir, pkg, env = {}) {
  const tree = path.join(dir, 'prefix', 'lib', 'brisel');
  await mkdir(tree, { recursive: true });
  await copyFile(binary, path.join(tree, 'brisel'));
  await chmod(path.join(tree, 'brisel'), 0o755);
  await writeFile(path.join(tree, '.brisel-install'), '');
  let fetched = false;
  service = await startLoopbackService((entry, response) => {
    if (entry.url === '/latest.json' && !fetched) {
      sendJson(response, { version: NEW_VERSION, notes: 'Mejoras en las listas. Y más cosas.', platforms: { [PLATFORM]: { url: service.origin + '/brisel.tar.gz', signature: pkg.signature } } });
    } else if (entry.url === '/brisel.tar.gz') {
      fetched = true;
      response.writeHead(200, { 'content-type': 'application/gzip', 'content-length': pkg.bytes.length });
      response.end(pkg.bytes);
    } else {
      response.writeHead(404).end();
    }
  });
  app = await App.launch({
    dataFiles: { 'brisel.json': JSON.stringify(appState()) },
    program: path.join(tree, 'brisel'),
    env: { BRISEL_TEST_UPDATE_ENDPOINT: service.origin + '/latest.json', BRISEL_TEST_UPDATER_PUBKEY: pkg.pubkey, ...env },
  });
  return tree;
}

// Waits for the announced update and chooses "Actualizar ahora".
async function updateNow() {
  const window = await waitFor(() => findButton('Actualizar ahora'), { timeout: 20_000, what: 'the update notice' });
  await app.click(window, "//button[normalize-space()='Actualizar ahora']");
  return window;
}

test('an announced update installs into the installed tree and starts the new version', async () => {
  const dir = await tmpDir();
  const mark = path.join(dir, 'relaunched');
  const pkg = await signedPackage(dir, { brisel: markingProgram(mark) });
  const tree = await launchInstalled(dir, pkg);

  // About 4 s after start the new version is announced with its action.
  const window = await waitFor(() => findButton('Actualizar ahora'), { timeout: 20_000, what: 'the update notice' });
  const text = await app.execute(window, 'return document.body.innerText;');
  assert.ok(text.includes(`Hay una versión nueva de Brisel (${NEW_VERSION})`), text);
  await app.click(window, "//button[normalize-space()='Actualizar ahora']");

  // The new program starts and the old one ends.
  await waitFor(async () => readFile(mark, 'utf8').then(() => true, () => false), { timeout: 30_000, what: 'the new version started' });
  const status = await within(app.exited, 15_000);
  assert.deepEqual(status, { code: 0, signal: null }, app.output());
  assert.match(await readFile(path.join(tree, 'brisel'), 'utf8'), /^#!\/bin\/sh/);
  assert.deepEqual((await readdir(path.dirname(tree))).sort(), ['brisel'], 'nothing but the new tree is left');
  assert.deepEqual(service.seen.map((r) => r.url).filter((u) => u !== '/latest.json'), ['/brisel.tar.gz']);
});

test('a new version that ends before it has started gives way to the previous one, which takes back its keys and tray', async () => {
  const dir = await tmpDir();
  const mark = path.join(dir, 'relaunched');
  const pkg = await signedPackage(dir, { brisel: markingProgram(mark, { starts: false }) });
  // A session bus of its own with a tray watcher, which hears each registration of the tray item.
  bus = await startBus(dir);
  watcher = startDaemon('/usr/bin/python3', [path.join(repoRoot, 'e2e-app/fake-watcher.py')], { ...process.env, DBUS_SESSION_BUS_ADDRESS: bus.address });
  const said = linesOf(watcher);
  const registered = () => said.filter((line) => line.startsWith('registered ')).map((line) => line.split(' ')[1]);
  const tree = await launchInstalled(dir, pkg, { DBUS_SESSION_BUS_ADDRESS: bus.address });
  const before = await readFile(path.join(tree, 'brisel'));
  const [firstItem] = await waitFor(() => registered().length && registered(), { what: 'the tray item' });

  await updateNow();
  await waitFor(async () => readFile(mark, 'utf8').then(() => true, () => false), { timeout: 30_000, what: 'the new version tried' });

  // The previous tree is back in place, this copy goes on running and says the update failed.
  await waitFor(async () => (await readdir(path.dirname(tree))).join() === 'brisel', { timeout: 10_000, what: 'the previous tree back' });
  assert.ok((await readFile(path.join(tree, 'brisel'))).equals(before), 'the previous program is back');
  await waitFor(() => app.execute('popup', "return document.body.innerText.includes('No se pudo actualizar');"), { timeout: 10_000, what: 'the failed update in the dialog' });
  assert.equal(await within(app.exited, 2_000), null, 'this copy is still running\n' + app.output());

  // The tray item it took off the desktop for the new copy is back, under a new bus name; the old name is gone.
  const items = await waitFor(() => registered().length === 2 && registered(), { timeout: 10_000, what: 'the tray item again' });
  assert.notEqual(items[1], firstItem);
  const owner = await run('gdbus', ['call', '--address', bus.address, '--dest', 'org.freedesktop.DBus', '--object-path', '/org/freedesktop/DBus', '--method', 'org.freedesktop.DBus.NameHasOwner', firstItem]);
  assert.match(owner, /false/);
  // And its global shortcut works again.
  assert.deepEqual(await app.invoke('main', 'plugin:global-shortcut|is_registered', { shortcut: 'CommandOrControl+Alt+B' }), { ok: true });
  const shown = await app.mapState('main');
  await run('xdotool', ['key', 'ctrl+alt+b']);
  await waitFor(async () => (await app.mapState('main')) !== shown, { timeout: 10_000, what: `the panel toggled from ${shown}` });
});

// The real program as the new version, behind a launcher. Unless `head` (the
// launcher's first lines) ends it first, the launcher lets the test drive the
// copy it starts: an inspector server of its own (the old copy holds the one
// the test drives it through), automation, and its process id noted.
async function realUpdate(dir, head = '') {
  const inspector = await freePort();
  const pidFile = path.join(dir, 'new-copy.pid');
  const launcher = `#!/bin/sh\n${head}echo $$ > '${pidFile}'\nWEBKIT_INSPECTOR_SERVER=127.0.0.1:${inspector} exec "$(dirname "$0")/brisel-real" --automation "$@"\n`;
  const pkg = await signedPackage(dir, { brisel: launcher, 'brisel-real': { copy: binary } });
  return { pkg, inspector, pidFile };
}

test('after an update the new copy holds the global shortcuts', async () => {
  const dir = await tmpDir();
  const { pkg, inspector, pidFile } = await realUpdate(dir);
  const tree = await launchInstalled(dir, pkg);
  await updateNow();

  // The new copy shows its page, ends the trial, and the old copy quits.
  const status = await within(app.exited, 90_000);
  assert.deepEqual(status, { code: 0, signal: null }, app.output());
  assert.deepEqual((await readdir(path.dirname(tree))).sort(), ['brisel']);
  assert.equal(await exists(path.join(tree, '.brisel-trial')), false);
  fresh = await App.adopt({ pid: Number(await readFile(pidFile, 'utf8')), inspector, root: app.root });

  // Every global shortcut is the new copy's, and nothing told the user another program holds one.
  for (const shortcut of ['CommandOrControl+Alt+B', 'CommandOrControl+Alt+N', 'CommandOrControl+Alt+V']) {
    const held = () => fresh.invoke('main', 'plugin:global-shortcut|is_registered', { shortcut }).then((r) => r.ok);
    await waitFor(held, { timeout: 20_000, what: `${shortcut} registered by the new copy` });
  }
  const before = await fresh.mapState('main');
  await run('xdotool', ['key', 'ctrl+alt+b']);
  const after = await waitFor(async () => {
    const state = await fresh.mapState('main');
    return state !== before && state;
  }, { timeout: 10_000, what: `the panel toggled from ${before}` });
  assert.ok(['IsViewable', 'IsUnMapped'].includes(after), after);
  for (const window of ['main', 'toasts'])
    assert.ok(!(await fresh.execute(window, 'return document.body.innerText;')).includes('No se pudo usar un atajo'), window);
});

test('an update left on trial by a copy that was killed is taken back at the next start', async () => {
  const dir = await tmpDir();
  const tried = path.join(dir, 'tried');
  // The new version's first start fails before showing its page, once the copy
  // that started it is gone; later starts run the real program as the test starts it.
  const firstStart =
    `if [ ! -e '${tried}' ]; then\n  echo $$ > '${tried}'\n  while kill -0 $PPID 2>/dev/null; do sleep 0.05; done\n  exit 1\nfi\n` +
    'exec "$(dirname "$0")/brisel-real" "$@"\n';
  const { pkg } = await realUpdate(dir, firstStart);
  const tree = await launchInstalled(dir, pkg);
  const old = await readFile(path.join(tree, 'brisel'));
  await updateNow();

  // The old copy is killed while it waits for the new one.
  const trial = Number(await waitFor(() => readFile(tried, 'utf8').catch(() => ''), { timeout: 60_000, what: 'the new version started' }));
  assert.ok(await exists(path.join(tree, '.brisel-trial')));
  process.kill(app.pid, 'SIGKILL');
  await app.exited;
  await waitFor(() => !alive(trial), { what: 'the new version to end' });
  assert.ok(await exists(path.join(path.dirname(tree), '.brisel.previous')), 'the working tree waits beside the broken one');

  // The next start finds the trial nobody watches and runs the previous version.
  const root = app.root;
  app.root = null;
  await app.stop();
  app = await App.launch({ root, program: path.join(tree, 'brisel') });
  assert.equal(readlinkSync(`/proc/${app.pid}/exe`), path.join(tree, 'brisel'));
  assert.ok((await readFile(path.join(tree, 'brisel'))).equals(old), 'the previous program is back');
  assert.deepEqual((await readdir(path.dirname(tree))).sort(), ['brisel']);
  assert.deepEqual((await readdir(tree)).sort(), ['.brisel-install', 'brisel']);
});
