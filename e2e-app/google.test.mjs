// Google sign-in and the Drive sync of the real program against a fake Google
// on this computer: the test build takes the fake's address from the
// environment (under automation only), the "system browser" is a small script
// that consents at once, and the refresh token goes to a private keyring.
import assert from 'node:assert/strict';
import { mkdir, mkdtemp, readdir, readFile, rm, writeFile } from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { App, waitFor } from './harness.mjs';
import { privateKeyring } from './keyring.mjs';
import { startFakeGoogle } from '../web/tests/google/fakeGoogle.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const button = (text) => `//button[normalize-space()='${text}']`;
const LIST_ENTRY = "//button[contains(@class, 'nav-item')][.//span[@class='nav-label'][normalize-space()='Tareas']]";

let keyring;
let google;
let browserDir;
const apps = [];

// Makes the fake browser the handler of web links for the programs started from here.
async function installFakeBrowser() {
  browserDir = await mkdtemp(path.join(process.env.BRISEL_E2E_TMP || os.tmpdir(), 'brisel-e2e-browser-'));
  const applications = path.join(browserDir, 'share', 'applications');
  await mkdir(applications, { recursive: true });
  await writeFile(
    path.join(applications, 'brisel-test-browser.desktop'),
    `[Desktop Entry]\nType=Application\nName=Navegador de prueba\nNoDisplay=true\n` +
      `Exec=${process.execPath} ${path.join(here, 'fake-browser.mjs')} %u\nMimeType=x-scheme-handler/http;x-scheme-handler/https;\n`,
  );
  const defaults = '[Default Applications]\nx-scheme-handler/http=brisel-test-browser.desktop\nx-scheme-handler/https=brisel-test-browser.desktop\n';
  await writeFile(path.join(applications, 'mimeapps.list'), defaults);
  process.env.XDG_DATA_DIRS = `${path.join(browserDir, 'share')}:${process.env.XDG_DATA_DIRS || '/usr/local/share:/usr/share'}`;
}

before(async () => {
  keyring = await privateKeyring('brisel-e2e-google-');
  google = await startFakeGoogle();
  await installFakeBrowser();
  process.env.BRISEL_TEST_GOOGLE_ORIGIN = google.origin;
  process.env.BRISEL_TEST_GOOGLE_CLIENT_ID = '123456789012-e2e.apps.googleusercontent.com';
  process.env.BRISEL_TEST_GOOGLE_CLIENT_SECRET = 'GOCSPX-e2e-secret';
});

after(async () => {
  for (const app of apps) await app.stop();
  google?.stop();
  await keyring?.stop();
  if (browserDir) await rm(browserDir, { recursive: true, force: true });
});

const present = (app, selector) => app.execute('main', 'return document.querySelector(arguments[0]) !== null;', [selector]);
const driveItems = () => Object.values(google.syncFile()?.data?.items ?? {}).map((item) => item.title);

async function filesUnder(dir) {
  const out = [];
  for (const entry of await readdir(dir, { withFileTypes: true, recursive: true })) {
    if (entry.isFile()) out.push(path.join(entry.parentPath ?? entry.path, entry.name));
  }
  return out;
}

test('signed in from the welcome step, an item added on one computer reaches a second one, which then signs out', async () => {
  const first = await App.launch();
  apps.push(first);
  await first.click('main', button('Continuar con Google'));
  await waitFor(() => present(first, '.onboard-grants'), { timeout: 30_000, what: 'the signed-in step' });
  const consent = google.seen.find((e) => e.path === '/o/oauth2/v2/auth');
  assert.equal(consent.query.get('client_id'), process.env.BRISEL_TEST_GOOGLE_CLIENT_ID);
  assert.match(consent.query.get('redirect_uri'), /^http:\/\/127\.0\.0\.1:\d+$/);
  assert.equal(consent.query.get('code_challenge_method'), 'S256');

  await first.click('main', button('Continuar'));
  for (const step of [0, 1, 2]) {
    await waitFor(() => present(first, `.setup-wizard[data-step="${step}"]`), { timeout: 10_000, what: `set-up step ${step}` });
    await first.click('main', button('Siguiente'));
  }
  await first.click('main', button('Crear 6 listas y empezar'));
  await first.click('main', LIST_ENTRY);
  await first.type('main', 'input[placeholder="Agregar tarea…"]', 'Comprar yerba\uE007');
  await waitFor(() => driveItems().includes('Comprar yerba'), { timeout: 30_000, what: 'the item in the Drive file' });
  assert.equal(google.files.size, 1);
  assert.deepEqual(google.problems, []);

  // The refresh token is in the keyring only: no file of the program holds it.
  const [refresh] = google.refreshTokens;
  for (const file of await filesUnder(first.root)) {
    const text = await readFile(file, 'utf8').catch(() => '');
    assert.equal(text.includes(refresh), false, file);
  }
  assert.equal(first.output().includes(refresh), false);
  await first.stop(); // its global shortcuts would be taken when the second one starts

  const second = await App.launch();
  apps.push(second);
  await second.click('main', button('Continuar con Google'));
  await second.click('main', button('Abrir Brisel'));
  await second.click('main', LIST_ENTRY);
  await waitFor(
    async () => (await second.execute('main', 'return document.querySelector(".detail-area").innerText;')).includes('Comprar yerba'),
    { timeout: 15_000, what: 'the item on the second computer' },
  );

  // Signing out waits for a clean sync, revokes the grant and empties this computer's copy.
  const revokedBefore = google.revoked.length;
  await second.click('main', '.profile');
  await second.click('main', "//button[@role='menuitem'][normalize-space()='Cerrar sesión']");
  await second.click('main', "//div[contains(@class, 'modal-logout')]//button[normalize-space()='Cerrar sesión']");
  await waitFor(() => present(second, '.welcome-step'), { timeout: 30_000, what: 'the welcome step after signing out' });
  assert.equal(google.revoked.length, revokedBefore + 1);
  assert.deepEqual(await second.invoke('main', 'oauth_has_session'), { ok: false });
  await waitFor(
    async () => {
      const saved = JSON.parse(await readFile(second.dataPath('brisel.json'), 'utf8')).state;
      return saved.stage === 'welcome' && Object.keys(saved.data.items).length === 0;
    },
    { timeout: 10_000, what: 'the emptied store file' },
  );
  assert.ok(driveItems().includes('Comprar yerba')); // the Drive copy stays the user's
});
