// The user connects an OpenAI-compatible service on this computer through
// the "Otra IA" card of the settings: types its name, address and key, tests
// it, chooses a model, and then asks a question that the service answers.
// The key ends up in the keyring and in no file of the program. What goes
// wrong is told in Spanish: a gateway's error page, a service that is gone,
// a desktop without a keyring or without a settings program.
import assert from 'node:assert/strict';
import { mkdtemp, readdir, readFile, rm } from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { APP_ID, App, run, waitFor } from './harness.mjs';
import { startBus } from './bus.mjs';
import { privateKeyring } from './keyring.mjs';
import { sendJson, startLoopbackService } from './loopback.mjs';
import { appState } from './seed.mjs';

const KEY = 'sk-e2e-tarjeta-4f7a9c2e';
const MODELS = ['modelo-chico', 'modelo-grande'];
const ANSWER = 'El 15% de 3200 es 480.';

// What a gateway in front of a service says when the service behind it is down.
const BAD_GATEWAY = '<!DOCTYPE html>\n<html><head><title>502 Bad Gateway</title></head><body><center><h1>502 Bad Gateway</h1></center></body></html>\n';
let gatewayDown = false;

function answer(request, response) {
  if (request.url === '/v1/models') return sendJson(response, { data: MODELS.map((id) => ({ id })) });
  if (request.url !== '/v1/chat/completions') return sendJson(response, {}, 404);
  if (gatewayDown) {
    response.writeHead(502, { 'content-type': 'text/html' });
    return response.end(BAD_GATEWAY);
  }
  const json = JSON.parse(request.body).response_format != null;
  sendJson(response, { choices: [{ message: { content: json ? JSON.stringify({ kind: 'reply', text: ANSWER }) : 'listo' } }] });
}

let keyring;
let service;
let app;
before(async () => {
  keyring = await privateKeyring('brisel-e2e-settings-ai-');
  service = await startLoopbackService(answer);
  app = await App.launch({ dataFiles: { 'brisel.json': JSON.stringify(appState()) } });
});

after(async () => {
  await app?.stop();
  service?.stop();
  await keyring?.stop();
});

const card = `//div[@data-provider='custom']`;
const text = (xpath) => app.execute('main', `return document.evaluate(arguments[0], document, null, 9, null).singleNodeValue?.textContent ?? '';`, [xpath]);
const savedState = async () => JSON.parse(await readFile(app.dataPath('brisel.json'), 'utf8')).state;

/** Every file under `dir`, with its path. */
async function filesUnder(dir) {
  const out = [];
  for (const entry of await readdir(dir, { withFileTypes: true, recursive: true })) {
    if (entry.isFile()) out.push(path.join(entry.parentPath ?? entry.path, entry.name));
  }
  return out;
}

test('connecting "Otra IA" from its card: key typed, "Probar", a model chosen, then a question answered', async () => {
  await app.click('main', `//button[normalize-space()='Ajustes']`);
  await app.click('main', `.settings-nav-row[data-page="ai"]`);
  await app.click('main', `${card}//button[normalize-space()='Conectar']`);
  await app.type('main', `${card}//input[@aria-label='Nombre']`, 'Servicio local');
  await app.type('main', `${card}//input[@aria-label='Dirección del servicio']`, service.origin + '/v1');
  await app.type('main', `${card}//input[@type='password']`, KEY);
  assert.equal(await app.execute('main', `return document.querySelector('input[type=password]').getAttribute('autocomplete');`), 'off');
  await app.click('main', `${card}//button[normalize-space()='Guardar']`);

  await waitFor(async () => (await text(`${card}//small`)).startsWith('Conectada · 0 pedidos hoy'), { what: 'the card connected' });
  assert.equal(await text(`${card}//strong`), 'Servicio local');
  assert.deepEqual(service.seen.map((r) => [r.url, r.authorization]), [['/v1/models', `Bearer ${KEY}`]]);
  assert.equal(await app.execute('main', `return document.querySelectorAll('input[type=password]').length;`), 0);

  await app.click('main', `${card}//button[normalize-space()='Probar']`);
  await waitFor(async () => (await text(`${card}//p[contains(@class,'test-result')]`)).startsWith('✓ '), { what: 'the test result' });

  await app.click('main', `${card}//select[@aria-label='Para pensar y redactar']/option[@value='modelo-grande']`);
  const saved = await waitFor(async () => {
    const state = await savedState();
    return state.settings?.ai?.conns?.custom?.quality === 'modelo-grande' && state;
  }, { what: 'the chosen model in the store file' });
  assert.equal(saved.settings.ai.conns.custom.baseUrl, service.origin + '/v1');
  assert.equal(saved.settings.ai.conns.custom.label, 'Servicio local');

  await app.type('main', 'input.ask-field', '¿cuánto es el 15% de 3200?\uE007');
  await waitFor(async () => (await app.execute('main', 'return document.querySelector(".panel-bubble .speech-bubble")?.innerText ?? "";')).includes(ANSWER), {
    timeout: 20_000,
    what: 'the answer in the bubble',
  });
  const asked = service.seen.filter((r) => r.url === '/v1/chat/completions').at(-1);
  assert.equal(asked.authorization, `Bearer ${KEY}`); // read back from the keyring
  assert.ok(asked.body.includes('¿cuánto es el 15% de 3200?'));
});

test('the key is in the keyring under the provider, and in no file of the program', async () => {
  const found = await run('dbus-send', [
    '--bus=' + process.env.DBUS_SESSION_BUS_ADDRESS, '--print-reply', '--dest=org.freedesktop.secrets', '/org/freedesktop/secrets',
    'org.freedesktop.Secret.Service.SearchItems', `dict:string:string:service,${APP_ID},account,ai-custom`,
  ]);
  assert.match(found, /object path "\/org\/freedesktop\/secrets\/collection\/[^"]+\/\d+"/);

  const files = [];
  for (const dir of Object.values(app.dirs)) files.push(...(await filesUnder(dir)));
  assert.ok(files.some((f) => f.endsWith(path.join(APP_ID, 'brisel.json'))), files.join('\n'));
  for (const file of files) {
    const bytes = await readFile(file).catch(() => Buffer.alloc(0));
    assert.equal(bytes.includes(KEY), false, `the key is in ${file}`);
  }
});

const testResult = () => text(`${card}//p[contains(@class,'test-result')]`);

// From now on, every text the panel's bubble shows, in turn: an outcome stays
// a few seconds only, which a busy machine may let pass between two looks.
const RECORD_BUBBLE = `
  const seen = (window.__bubbleTexts = []);
  const look = () => {
    const text = document.querySelector('.panel-bubble .speech-bubble')?.innerText ?? '';
    if (text && text !== seen.at(-1)) seen.push(text);
  };
  new MutationObserver(look).observe(document.body, { subtree: true, childList: true, characterData: true, attributes: true });`;

// Clicks what `xpath` finds once it is in the middle of the page: at an edge a
// sticky header or a toast may lie over it.
async function clickCentred(xpath) {
  await app.execute('main', 'document.evaluate(arguments[0], document, null, 9, null).singleNodeValue?.scrollIntoView({ block: "center" });', [xpath]);
  await app.click('main', xpath);
}

// The AI settings page, unless the panel shows it already.
async function openAiSettings() {
  if (await app.execute('main', "return document.querySelector('[data-provider=custom]') !== null;")) return;
  await app.click('main', `//button[normalize-space()='Ajustes']`);
  await app.click('main', `.settings-nav-row[data-page="ai"]`);
}

// Where the desktop has none of the settings programs Brisel knows, "Abrir" says so.
const settingsPrograms = ['gnome-control-center', 'systemsettings', 'pavucontrol'];
const hasSettingsProgram = (await Promise.all(settingsPrograms.map((p) => run('which', [p]).then(() => true, () => false)))).some(Boolean);

test('"Abrir" beside the microphone permission tells why it opened nothing', { skip: hasSettingsProgram && 'this desktop has a settings program' }, async () => {
  await openAiSettings();
  await clickCentred(`//section[@aria-label='Permisos del sistema']//button[normalize-space()='Abrir']`);
  await waitFor(async () => (await app.execute('main', 'return document.body.innerText;')).includes('No encontré los ajustes de privacidad ni de sonido de este escritorio.'), {
    what: 'the answer of the program in a toast',
  });
});

test('a service behind a gateway that answers an HTML error page: "Probar" tells the status in Spanish, without the page', async () => {
  gatewayDown = true;
  try {
    await openAiSettings();
    await clickCentred(`${card}//button[normalize-space()='Probar']`);
    await waitFor(async () => (await testResult()) === 'El servicio respondió con el error 502.', { what: 'the Spanish error under "Probar"' });
  } finally {
    gatewayDown = false;
  }
});

test('a service that is gone: "Probar" and the assistant say so in Spanish, with no text of the network library', async () => {
  const port = new URL(service.origin).port;
  service.stop();
  service = null;
  await openAiSettings();
  await clickCentred(`${card}//button[normalize-space()='Probar']`);
  const offline = `Sin conexión con el servicio. (No se pudo conectar con 127.0.0.1:${port})`;
  await waitFor(async () => (await testResult()) === offline, { what: 'the Spanish error under "Probar"' });

  await app.execute('main', RECORD_BUBBLE);
  await app.type('main', 'input.ask-field', '¿cuánto es el 15% de 3200?\uE007');
  let shown = [];
  const bubble = await waitFor(async () => {
    shown = await app.execute('main', 'return window.__bubbleTexts;');
    return shown.find((t) => t.includes('Sin conexión con el servicio'));
  }, { timeout: 20_000, what: 'the error in the bubble' }).catch((error) => {
    throw new Error(`${error.message}; the bubble showed ${JSON.stringify(shown)}`);
  });
  assert.doesNotMatch(bubble, /Failed|Couldn't|connect to/, bubble);
});

test('without a keyring on the desktop, saving a key says so in Spanish and stores nothing', async () => {
  await app.stop();
  // A session bus on which nothing answers for the Secret Service.
  const root = await mkdtemp(path.join(process.env.BRISEL_E2E_TMP || os.tmpdir(), 'brisel-e2e-nokeyring-'));
  const bus = await startBus(root);
  service = await startLoopbackService(answer);
  try {
    app = await App.launch({ dataFiles: { 'brisel.json': JSON.stringify(appState()) }, env: { DBUS_SESSION_BUS_ADDRESS: bus.address } });
    await openAiSettings();
    await app.click('main', `${card}//button[normalize-space()='Conectar']`);
    await app.type('main', `${card}//input[@aria-label='Nombre']`, 'Servicio local');
    await app.type('main', `${card}//input[@aria-label='Dirección del servicio']`, service.origin + '/v1');
    await app.type('main', `${card}//input[@type='password']`, KEY);
    await app.click('main', `${card}//button[normalize-space()='Guardar']`);
    const why = 'Ningún llavero responde en este escritorio. Instalá o iniciá uno (GNOME Keyring o KWallet) y volvé a probar. Brisel no guarda claves sin cifrar.';
    await waitFor(async () => (await text(card)).includes(why), { what: 'the Spanish sentence in the card' });
    assert.doesNotMatch(await text(card), /org\.freedesktop|service files/);
    for (const dir of Object.values(app.dirs)) {
      for (const file of await filesUnder(dir)) {
        const bytes = await readFile(file).catch(() => Buffer.alloc(0));
        assert.equal(bytes.includes(KEY), false, `the key is in ${file}`);
      }
    }
  } finally {
    bus.daemon.kill('SIGTERM');
    await rm(root, { recursive: true, force: true });
  }
});
