// Two browser contexts as two computers signed in to the same account, kept
// in step through a fake Google Drive on this computer.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { startFakeGoogle } from '../tests/google/fakeGoogle.mjs';
import { addFakeHost } from './fakeHost.mjs';
import { appState, listRecord, withSession } from './session.mjs';

let session;
withSession((s) => (session = s));

const T = Date.UTC(2026, 2, 10, 11, 49);
const ACCOUNT = { name: 'Ana Pérez', email: 'ana@example.com' };

// One computer signed in: its fake shell hands out the fake's access tokens.
async function signedInPage(google, lists) {
  const context = await session.browser.newContext({ viewport: { width: 900, height: 800 } });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error));
  await addFakeHost(page, { state: appState({ localOnly: false, account: ACCOUNT, data: { lists } }) });
  await page.exposeFunction('__accessToken', () => google.issueAccess());
  await page.addInitScript((origin) => {
    const host = window.__BRISEL_INTERNALS__;
    const invoke = host.invoke.bind(host);
    host.testSettings = { googleOrigin: origin, googleClientId: 'cid.apps', googleClientSecret: 'GOCSPX-test' };
    host.invoke = async (command, args) => {
      if (command === 'oauth_has_session') return true;
      if (command === 'oauth_refresh') return { access_token: await window.__accessToken(), expires_in: 3599 };
      return invoke(command, args);
    };
  }, google.origin);
  await page.goto(session.server.url);
  await page.waitForFunction(() => document.getElementById('root')?.childElementCount > 0);
  return { context, page, errors };
}

const storedLists = (page) => page.evaluate(() => Object.keys(window.__stored.state?.data?.lists ?? {}).sort());
const driveWrites = (google) => google.driveRequests().filter((e) => e.method !== 'GET').length;
const driveReads = (google) => google.driveRequests().filter((e) => e.method === 'GET' && e.query.get('alt') === 'media').length;
const nudge = (page) => page.evaluate(() => window.dispatchEvent(new Event('online')));

async function until(check, what, timeout = 15_000) {
  const end = Date.now() + timeout;
  for (;;) {
    const value = await check();
    if (value) return value;
    if (Date.now() > end) throw new Error('timed out waiting for ' + what);
    await new Promise((r) => setTimeout(r, 100));
  }
}

test('two computers converge through the Drive file, and a pass with nothing new writes nothing', async () => {
  const google = await startFakeGoogle();
  const opened = [];
  try {
    const a = await signedInPage(google, { la: listRecord(T, 'la', 'Casa', 'tareas', 'azul', 0) });
    opened.push(a);
    await until(() => google.syncFile(), 'the first computer to create the Drive file');
    const b = await signedInPage(google, { lb: listRecord(T, 'lb', 'Trabajo', 'tareas', 'verde', 1) });
    opened.push(b);
    await until(async () => (await storedLists(b.page)).length === 2, 'the second computer to take the first one\'s list');
    await nudge(a.page);
    await until(async () => (await storedLists(a.page)).length === 2, 'the first computer to take the second one\'s list');
    await a.page.locator('.side-nav').getByText('Trabajo').waitFor();
    assert.deepEqual(Object.keys(google.syncFile().data.lists).sort(), ['la', 'lb']);

    const writes = driveWrites(google);
    const reads = driveReads(google);
    await nudge(a.page);
    await nudge(b.page);
    await until(() => driveReads(google) >= reads + 2, 'both computers to read the file again');
    await new Promise((r) => setTimeout(r, 300));
    assert.equal(driveWrites(google), writes);
    assert.equal(google.files.size, 1);
    assert.deepEqual(google.problems, []);
    for (const { errors } of opened) assert.deepEqual(errors, []);
  } finally {
    for (const { context } of opened) await context.close();
    google.stop();
  }
});
