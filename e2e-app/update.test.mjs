// A new version found after start: announced with "Actualizar ahora", downloaded
// from a service on this computer, checked against the key, swapped into the
// installed tree, and the new program started in place of the old one.
import assert from 'node:assert/strict';
import { chmod, copyFile, mkdir, mkdtemp, readdir, readFile, writeFile } from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import { afterEach, test } from 'node:test';
import { App, binary, run, waitFor, within } from './harness.mjs';
import { sendJson, startLoopbackService } from './loopback.mjs';
import { appState } from './seed.mjs';

let app;
let service;
afterEach(async () => {
  await app?.stop();
  service?.stop();
  app = service = null;
});

const NEW_VERSION = '0.1.99';
const PLATFORM = process.arch === 'arm64' ? 'linux-aarch64' : 'linux-x86_64';

async function signedPackage(dir, mark, { starts = true } = {}) {
  const contents = path.join(dir, 'pkg');
  await mkdir(contents);
  // The new version: a program that notes the arguments it was started with
  // and, when it "starts", does what a started Brisel does: removes the tree it replaced.
  const started = starts ? `rm -rf "$(dirname "$0")/../.brisel.previous"\n` : '';
  await writeFile(path.join(contents, 'brisel'), `#!/bin/sh\nprintf '%s' "$*" > '${mark}'\n${started}`, { mode: 0o755 });
  const file = path.join(dir, 'brisel.tar.gz');
  await run('tar', ['-czf', file, '-C', contents, 'brisel']);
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

async function findButton(label) {
  for (const window of ['main', 'toasts']) {
    const found = await app.execute(window, "return [...document.querySelectorAll('button')].some((b) => b.textContent.trim() === arguments[0]);", [label]);
    if (found) return window;
  }
  return null;
}

// Launches the installed copy with a service that offers `pkg`; answers the tree.
async function launchInstalled(dir, pkg) {
  const tree = path.join(dir, 'prefix', 'lib', 'brisel');
  await mkdir(tree, { recursive: true });
  await copyFile(binary, path.join(tree, 'brisel'));
  await chmod(path.join(tree, 'brisel'), 0o755);
  await writeFile(path.join(tree, '.brisel-install'), '');
  service = await startLoopbackService((entry, response) => {
    if (entry.url === '/latest.json') {
      sendJson(response, { version: NEW_VERSION, notes: 'Mejoras en las listas. Y más cosas.', platforms: { [PLATFORM]: { url: service.origin + '/brisel.tar.gz', signature: pkg.signature } } });
    } else if (entry.url === '/brisel.tar.gz') {
      response.writeHead(200, { 'content-type': 'application/gzip', 'content-length': pkg.bytes.length });
      response.end(pkg.bytes);
    } else {
      response.writeHead(404).end();
    }
  });
  app = await App.launch({
    dataFiles: { 'brisel.json': JSON.stringify(appState()) },
    program: path.join(tree, 'brisel'),
    env: { BRISEL_TEST_UPDATE_ENDPOINT: service.origin + '/latest.json', BRISEL_TEST_UPDATER_PUBKEY: pkg.pubkey },
  });
  return tree;
}

test('an announced update installs into the installed tree and starts the new version', async () => {
  const dir = await mkdtemp(path.join(process.env.BRISEL_E2E_TMP || os.tmpdir(), 'brisel-update-'));
  const mark = path.join(dir, 'relaunched');
  const pkg = await signedPackage(dir, mark);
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

test('a new version that ends before it has started gives way to the previous one', async () => {
  const dir = await mkdtemp(path.join(process.env.BRISEL_E2E_TMP || os.tmpdir(), 'brisel-update-'));
  const mark = path.join(dir, 'relaunched');
  const pkg = await signedPackage(dir, mark, { starts: false });
  const tree = await launchInstalled(dir, pkg);
  const before = await readFile(path.join(tree, 'brisel'));

  const window = await waitFor(() => findButton('Actualizar ahora'), { timeout: 20_000, what: 'the update notice' });
  await app.click(window, "//button[normalize-space()='Actualizar ahora']");
  await waitFor(async () => readFile(mark, 'utf8').then(() => true, () => false), { timeout: 30_000, what: 'the new version tried' });

  // The previous tree is back in place, this copy goes on running and says the update failed.
  await waitFor(async () => (await readdir(path.dirname(tree))).join() === 'brisel', { timeout: 10_000, what: 'the previous tree back' });
  assert.ok((await readFile(path.join(tree, 'brisel'))).equals(before), 'the previous program is back');
  await waitFor(() => app.execute('popup', "return document.body.innerText.includes('No se pudo actualizar');"), { timeout: 10_000, what: 'the failed update in the dialog' });
  assert.equal(await within(app.exited, 2_000), null, 'this copy is still running\n' + app.output());
});
