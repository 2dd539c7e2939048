// A question typed in the ask bar that only an AI can answer goes to the
// connected OpenAI-compatible service on this computer, and its answer shows
// in the mascot's bubble.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { App, waitFor } from './harness.mjs';
import { privateKeyring } from './keyring.mjs';
import { sendJson, startLoopbackService } from './loopback.mjs';
import { appState } from './seed.mjs';

const KEY = 'sk-e2e-ask';
const MODEL = 'modelo-local';
const ANSWER = 'El 15% de 3200 es 480.';
// A question the service never answers: the program has to give up by itself.
const UNANSWERED = '¿cuál es la capital de Mongolia?';

// An OpenAI-compatible service that answers the interpreter with a reply,
// except for the unanswered question, whose request it holds open.
function answer(request, response) {
  if (request.url === '/v1/models') return sendJson(response, { data: [{ id: MODEL }] });
  if (request.url !== '/v1/chat/completions') return sendJson(response, {}, 404);
  if (request.body.includes(UNANSWERED)) {
    request.abandoned = false;
    response.once('close', () => (request.abandoned = true));
    return;
  }
  sendJson(response, { choices: [{ message: { content: JSON.stringify({ kind: 'reply', text: ANSWER }) } }] });
}

// Past the welcome, without an account, with the service connected as "custom".
const saved = (base) =>
  appState({
    settings: {
      ai: { conns: { custom: { quality: MODEL, fast: MODEL, models: [MODEL], baseUrl: base, label: 'Servicio de prueba' } } },
    },
  });

let keyring;
let service;
let app;
before(async () => {
  keyring = await privateKeyring('brisel-e2e-ai-ask-');
  service = await startLoopbackService(answer);
  const base = service.origin + '/v1';
  app = await App.launch({ dataFiles: { 'brisel.json': JSON.stringify(saved(base)) } });
  // What connecting does natively: the service lists its models and the key is kept in the keyring.
  assert.deepEqual(await app.invoke('main', 'ai_connect', { provider: 'custom', key: KEY, baseUrl: base }), { ok: [MODEL] });
});

after(async () => {
  await app?.stop();
  service?.stop();
  await keyring?.stop();
});

const bubbleText = () => app.execute('main', 'return document.querySelector(".panel-bubble .speech-bubble")?.innerText ?? "";');
const chatRequests = () => service.seen.filter((r) => r.url === '/v1/chat/completions');

async function ask(question) {
  await app.type('main', 'input.ask-field', question + '\uE007');
}

test('a question the assistant does not know is answered by the AI in the bubble', async () => {
  await ask('¿cuánto es el 15% de 3200?');

  const shown = await waitFor(
    async () => {
      const text = await bubbleText();
      // The speaker's line shows once the answer's words are out.
      return text.includes(ANSWER) && text.includes('Otra IA') && text;
    },
    { timeout: 20_000, what: 'the answer in the bubble, then its speaker' },
  );
  assert.match(shown, /Cerrar/);

  const [sent, ...more] = chatRequests();
  assert.equal(more.length, 0);
  assert.equal(sent.authorization, `Bearer ${KEY}`);
  const body = JSON.parse(sent.body);
  assert.equal(body.model, MODEL);
  assert.equal(body.max_tokens, 500);
  assert.deepEqual(body.response_format, { type: 'json_object' });
  const [system, user] = body.messages;
  assert.equal(system.role, 'system');
  assert.match(system.content, /^Sos el intérprete de órdenes de Brisel, una app de notas y tareas\./);
  assert.equal(system.content.split('\n').length, 17);
  assert.equal(user.role, 'user');
  assert.match(user.content, /^Fecha y hora: .+ \(\d{4}-\d{2}-\d{2}\)\.\nListas: ninguna\.\n/);
  assert.ok(user.content.endsWith('\n\nPedido: ¿cuánto es el 15% de 3200?'), user.content);
});

test('a service that never answers is given up after the interpreter’s time-out, and the user is told', async () => {
  const before = chatRequests().length;
  await ask(UNANSWERED);

  // The page asks for at most 7 s; the program's own default would be a minute.
  await waitFor(async () => (await bubbleText()).includes('La IA tardó demasiado en responder.'), {
    timeout: 25_000,
    what: 'the time-out in the bubble',
  });
  const tried = chatRequests().slice(before);
  assert.equal(tried.length, 1);
  assert.ok(tried[0].body.includes(UNANSWERED));
  await waitFor(() => tried[0].abandoned, { timeout: 5_000, what: 'the program to drop the request' });
});
