// A spoken order in the real program: the user presses the microphone and
// says "anotá comprar pan" into a virtual microphone; the recording goes to
// the OpenAI stand-in for transcription, the task lands in brisel.json and the
// answer is spoken with the system voice.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { chmodSync, existsSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { mkdtemp, rm } from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { App, waitFor } from './harness.mjs';
import { privateKeyring } from './keyring.mjs';
import { sendJson, startLoopbackService } from './loopback.mjs';
import { appState } from './seed.mjs';
import { startSoundServer } from './sound.mjs';

const ORDER = 'anotá comprar pan';
const KEY = 'sk-e2e-voice';
// Where the test build sends OpenAI requests (scripts/build).
const OPENAI_PORT = 47811;
const AT = Date.UTC(2026, 2, 10, 14, 0);
const tareas = { id: 'ltareas01', name: 'Tareas', type: 'tareas', icon: 'listTodo', color: 'violeta', folderId: null, order: 0, updatedAt: AT };

function answer(request, response) {
  if (request.url === '/v1/models') return sendJson(response, { data: [{ id: 'gpt-4o-mini' }, { id: 'gpt-4o' }] });
  if (request.url === '/v1/audio/transcriptions') return sendJson(response, { text: ORDER });
  sendJson(response, {}, 404);
}

let dir;
let sound;
let keyring;
let service;
let app;
let said;
let wav;
const savedPath = process.env.PATH;
before(async () => {
  dir = await mkdtemp(path.join(process.env.BRISEL_E2E_TMP || os.tmpdir(), 'brisel-e2e-voice-'));
  wav = path.join(dir, 'orden.wav');
  execFileSync('espeak-ng', ['-v', 'es-419', '-w', wav, ORDER]);
  // espeak-ng on the program's PATH notes what it is asked to say, then says it.
  said = path.join(dir, 'said.txt');
  const bin = path.join(dir, 'bin');
  mkdirSync(bin);
  const real = execFileSync('sh', ['-c', 'command -v espeak-ng'], { encoding: 'utf8' }).trim();
  writeFileSync(
    path.join(bin, 'espeak-ng'),
    `#!/bin/sh\ncase "$1" in --voices*) exec '${real}' "$@";; esac\n/usr/bin/tee -a '${said}' | '${real}' "$@"\n`,
  );
  chmodSync(path.join(bin, 'espeak-ng'), 0o755);

  // The program's folders, made here so the sound server's socket can wait in its runtime folder.
  const root = path.join(dir, 'app');
  sound = await startSoundServer(path.join(root, 'runtime'));
  process.env.PATH = `${bin}:${savedPath}`;
  keyring = await privateKeyring('brisel-e2e-voice-');
  service = await startLoopbackService(answer, { port: OPENAI_PORT });
  const seed = appState({
    data: { lists: { [tareas.id]: tareas } },
    settings: { ai: { conns: { openai: { fast: 'gpt-4o-mini', quality: 'gpt-4o', models: ['gpt-4o-mini', 'gpt-4o'] } } } },
  });
  app = await App.launch({ root, dataFiles: { 'brisel.json': JSON.stringify(seed) } });
  assert.deepEqual(await app.invoke('main', 'ai_connect', { provider: 'openai', key: KEY }), { ok: ['gpt-4o-mini', 'gpt-4o'] });
});

after(async () => {
  await app?.stop();
  service?.stop();
  await keyring?.stop();
  await sound?.stop();
  process.env.PATH = savedPath;
  if (dir) await rm(dir, { recursive: true, force: true });
});

const micPressed = () => app.execute('main', 'return document.querySelector("button.mic")?.getAttribute("aria-pressed");');

test('an order spoken into the microphone is carried out, saved and answered aloud', async () => {
  await app.click('main', 'button.mic');
  await waitFor(async () => (await micPressed()) === 'true', { timeout: 15_000, what: 'listening' });
  await sound.play(wav);

  const item = await waitFor(
    () => {
      const file = app.dataPath('brisel.json');
      if (!existsSync(file)) return null;
      const items = Object.values(JSON.parse(readFileSync(file, 'utf8')).state?.data?.items ?? {});
      return items.find((i) => i.title === 'Comprar pan');
    },
    { timeout: 30_000, what: 'the task in brisel.json' },
  );
  assert.equal(item.listId, tareas.id);

  const [upload, ...more] = service.seen.filter((r) => r.url === '/v1/audio/transcriptions');
  assert.equal(more.length, 0);
  assert.equal(upload.authorization, `Bearer ${KEY}`);
  assert.match(upload.body, /RIFF/);
  const spoken = await waitFor(() => existsSync(said) && readFileSync(said, 'utf8'), { timeout: 15_000, what: 'the spoken answer' });
  assert.match(spoken, /Comprar pan/);
  assert.doesNotMatch(spoken, /Escuché/);
});
