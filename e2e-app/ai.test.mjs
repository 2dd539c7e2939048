// The real program talks to an OpenAI-compatible service on this computer,
// keeping its key in a GNOME Keyring of a private D-Bus session.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { App } from './harness.mjs';
import { privateKeyring } from './keyring.mjs';
import { sendJson, startLoopbackService } from './loopback.mjs';

// An OpenAI-compatible service: one model, one fixed answer, one fixed transcript.
const startService = async () => {
  const service = await startLoopbackService((request, response) =>
    sendJson(
      response,
      request.url === '/v1/models'
        ? { data: [{ id: 'modelo-local' }] }
        : request.url === '/v1/audio/transcriptions'
          ? { text: 'escuchado' }
          : { choices: [{ message: { content: '¡Hola desde el servicio!' } }] },
    ),
  );
  return { ...service, base: service.origin + '/v1' };
};

let keyring;
let service;
let app;
before(async () => {
  keyring = await privateKeyring('brisel-e2e-ai-');
  service = await startService();
  app = await App.launch();
});

after(async () => {
  await app?.stop();
  service?.stop();
  await keyring?.stop();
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

test('a long recording crosses to the service byte for byte, as one Base64 text', async () => {
  const recording = Buffer.alloc(1 << 20, 0).map((_, i) => (i * 31) % 128); // text-safe bytes, kept exact by the stand-in
  const heard = await app.invoke('main', 'ai_transcribe', {
    req: { provider: 'custom', model: 'modelo-local', base_url: service.base, audio: recording.toString('base64'), mime: 'audio/wav' },
  });
  assert.deepEqual(heard, { ok: 'escuchado' });
  const sent = service.seen.at(-1);
  assert.equal(sent.url, '/v1/audio/transcriptions');
  assert.ok(sent.body.includes('\r\n\r\n' + recording.toString('latin1') + '\r\n--'), 'the recording arrived whole');
});
