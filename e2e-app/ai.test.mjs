// The real program talks to an OpenAI-compatible service on this computer,
// keeping its key in a GNOME Keyring of a private D-Bus session.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { appendFileSync } from 'node:fs';
import { mkdtemp, mkdir, rm, writeFile } from 'node:fs/promises';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { App, run, waitFor } from './harness.mjs';

// A session bus that starts nothing on demand.
const busConfig = (dir) => `<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-BUS Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=${dir}</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
`;

const started = [];
function startDaemon(file, args, env) {
  const child = spawn(file, args, { env, stdio: ['pipe', 'pipe', 'ignore'] });
  started.push(child);
  if (process.env.BRISEL_E2E_PIDS && child.pid) appendFileSync(process.env.BRISEL_E2E_PIDS, `${child.pid}\n`);
  return child;
}

async function startKeyring(root) {
  await writeFile(path.join(root, 'bus.conf'), busConfig(root));
  const bus = startDaemon('dbus-daemon', [`--config-file=${path.join(root, 'bus.conf')}`, '--nofork', '--print-address=1']);
  const address = await new Promise((resolve, reject) => {
    let text = '';
    bus.stdout.on('data', (chunk) => {
      text += chunk;
      if (text.includes('\n')) resolve(text.split('\n')[0]);
    });
    bus.once('exit', () => reject(new Error('dbus-daemon ended')));
  });
  await mkdir(path.join(root, 'run'), { mode: 0o700 });
  const keyring = startDaemon('gnome-keyring-daemon', ['--foreground', '--unlock', '--components=secrets'], {
    PATH: process.env.PATH,
    DBUS_SESSION_BUS_ADDRESS: address,
    HOME: root,
    XDG_DATA_HOME: path.join(root, 'data'),
    XDG_RUNTIME_DIR: path.join(root, 'run'),
  });
  keyring.stdin.end('e2e-password');
  const ask = ['--bus=' + address, '--print-reply', '--dest=org.freedesktop.DBus', '/org/freedesktop/DBus',
    'org.freedesktop.DBus.NameHasOwner', 'string:org.freedesktop.secrets'];
  await waitFor(async () => (await run('dbus-send', ask)).includes('boolean true'), { what: 'the keyring on the bus' });
  return address;
}

// An OpenAI-compatible service: one model, one fixed answer; it keeps what it was sent.
function startService() {
  const seen = [];
  const server = http.createServer((request, response) => {
    let body = '';
    request.setEncoding('utf8');
    request.on('data', (chunk) => (body += chunk));
    request.on('end', () => {
      seen.push({ method: request.method, url: request.url, authorization: request.headers.authorization ?? null, body });
      const answer = request.url === '/v1/models'
        ? { data: [{ id: 'modelo-local' }] }
        : { choices: [{ message: { content: '¡Hola desde el servicio!' } }] };
      response.writeHead(200, { 'content-type': 'application/json' });
      response.end(JSON.stringify(answer));
    });
  });
  return new Promise((resolve) =>
    server.listen(0, '127.0.0.1', () => resolve({ server, seen, base: `http://127.0.0.1:${server.address().port}/v1` })),
  );
}

let root;
let service;
let app;
before(async () => {
  root = await mkdtemp(path.join(process.env.BRISEL_E2E_TMP || os.tmpdir(), 'brisel-e2e-ai-'));
  process.env.DBUS_SESSION_BUS_ADDRESS = await startKeyring(root);
  service = await startService();
  app = await App.launch();
});

after(async () => {
  await app?.stop();
  service?.server.close();
  for (const child of started.reverse()) child.kill('SIGTERM');
  if (root) await rm(root, { recursive: true, force: true });
});

const completeReq = () => ({
  provider: 'custom', model: 'modelo-local', base_url: service.base, system: 'Sé breve', prompt: 'Hola',
  json: false, max_tokens: 20, timeout: 10,
});

test('the "custom" provider at a loopback address connects, completes a prompt and is forgotten', async () => {
  const connected = await app.invoke('main', 'ai_connect', { provider: 'custom', key: ' sk-e2e ', baseUrl: service.base + '/' });
  assert.deepEqual(connected, { ok: ['modelo-local'] });

  const answered = await app.invoke('main', 'ai_complete', { req: completeReq() });
  assert.deepEqual(answered, { ok: '¡Hola desde el servicio!' });
  const sent = service.seen.at(-1);
  assert.equal(sent.url, '/v1/chat/completions');
  assert.equal(sent.authorization, 'Bearer sk-e2e'); // read back from the keyring
  assert.equal(
    sent.body,
    '{"max_tokens":20,"messages":[{"content":"Sé breve","role":"system"},{"content":"Hola","role":"user"}],"model":"modelo-local"}',
  );

  assert.deepEqual(await app.invoke('main', 'ai_disconnect', { provider: 'custom' }), { ok: null });
  assert.deepEqual(await app.invoke('quick', 'ai_complete', { req: completeReq() }), { ok: '¡Hola desde el servicio!' });
  assert.equal(service.seen.at(-1).authorization, null);
});

test('a plain-HTTP address off this computer is refused', async () => {
  const refused = await app.invoke('main', 'ai_models', { provider: 'custom', baseUrl: 'http://192.168.0.10:8080/v1' });
  assert.deepEqual(refused, { err: 'La dirección tiene que empezar con https:// (http:// solo para un servicio en este equipo)' });
});
