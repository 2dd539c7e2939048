// Quitting while AI requests are under way (HTTP to the service, then the
// keyring) ends the program with status 0, round after round.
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
// Answers the service holds until the test lets them go.
let held = [];
before(async () => {
  keyring = await privateKeyring('brisel-e2e-ai-quit-');
  service = await startLoopbackService((request, response) => {
    const body = request.url === '/v1/models' ? { data: [{ id: MODEL }] } : { choices: [{ message: { content: 'Hola' } }] };
    held.push(() => {
      if (!response.destroyed) sendJson(response, body);
    });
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
    held = [];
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
    await waitFor(() => held.length >= 3, { what: `round ${round}: the requests at the service` });
    // The answers arrive while the program is ending, at a different moment each round.
    const quitting = app.quit();
    const release = held;
    setTimeout(() => release.forEach((send) => send()), (round % 5) * 60);
    const status = await quitting;
    assert.deepEqual(status, { code: 0, signal: null }, `round ${round}:\n${app.output()}`);
    await app.stop();
    app = null;
  }
});
