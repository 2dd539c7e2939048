// Quitting while AI requests are under way (HTTP to the service, the keyring)
// ends the program with status 0, round after round.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { App, waitFor } from './harness.mjs';
import { privateKeyring } from './keyring.mjs';
import { sendJson, startLoopbackService } from './loopback.mjs';

const ROUNDS = 20;
const MODEL = 'modelo-local';

let keyring;
let service;
let app;
before(async () => {
  keyring = await privateKeyring('brisel-e2e-ai-quit-');
  // Answers after a pause of up to 1.5 s, so that a quit finds requests at every stage.
  service = await startLoopbackService((request, response) => {
    const body = request.url === '/v1/models' ? { data: [{ id: MODEL }] } : { choices: [{ message: { content: 'Hola' } }] };
    setTimeout(() => {
      if (!response.destroyed) sendJson(response, body);
    }, Math.random() * 1500);
  });
});

after(async () => {
  await app?.stop();
  service?.stop();
  await keyring?.stop();
});

test(`quitting with AI requests under way ends with status 0 (${ROUNDS} rounds)`, async () => {
  const base = service.origin + '/v1';
  const req = { provider: 'custom', model: MODEL, base_url: base, system: 'Sé breve', prompt: 'Hola', json: false, max_tokens: 20, timeout: 10 };
  for (let round = 1; round <= ROUNDS; round++) {
    app = await App.launch();
    const before = service.seen.length;
    await app.execute(
      'main',
      `const [base, req] = arguments;
       const { invoke } = window.__BRISEL_INTERNALS__;
       for (let i = 0; i < 3; i++) {
         invoke('ai_connect', { provider: 'custom', key: 'sk-e2e-' + i, baseUrl: base }).catch(() => {});
         invoke('ai_complete', { req }).catch(() => {});
       }
       return true;`,
      [base, req],
    );
    await waitFor(() => service.seen.length > before, { what: `round ${round}: a request at the service` });
    const status = await app.quit();
    assert.deepEqual(status, { code: 0, signal: null }, `round ${round}:\n${app.output()}`);
    await app.stop();
    app = null;
  }
});
