// A spoken order in the page: Chromium's fake microphone plays a recording
// that espeak-ng makes now; the recording ends about a second after the
// speech, is transcribed, carried out and answered aloud.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { appState, openView, withSession } from './session.mjs';

const ORDER = 'anotá comprar pan';
const wav = join(mkdtempSync(join(tmpdir(), 'brisel-voice-')), 'orden.wav');
execFileSync('espeak-ng', ['-v', 'es-419', '-w', wav, ORDER]);

/** A 16-bit WAV's length in seconds, and the seconds from its start to the end of its speech. */
function speechIn(bytes) {
  const rate = bytes.readUInt32LE(24);
  const data = bytes.indexOf('data', 12) + 8;
  let last = 0;
  for (let i = data; i + 1 < bytes.length; i += 2) if (Math.abs(bytes.readInt16LE(i)) > 1500) last = (i - data) / 2;
  return { length: (bytes.length - data) / 2 / rate, end: last / rate };
}

let session;
withSession((s) => (session = s), {
  args: ['--use-fake-ui-for-media-stream', '--use-fake-device-for-media-stream', `--use-file-for-fake-audio-capture=${wav}%noloop`],
});

const AT = new Date(2026, 2, 10, 11, 0).getTime();
const tareas = { id: 'ltareas01', name: 'Tareas', type: 'tareas', icon: 'listTodo', color: 'violeta', folderId: null, order: 0, updatedAt: AT };
// A connected service that can transcribe, so the recording goes to it.
const openai = { fast: 'gpt-4o-mini', quality: 'gpt-4o', models: ['gpt-4o-mini', 'gpt-4o'] };

async function mainView() {
  const opened = await openView(session, 'main', {
    seed: appState({ data: { lists: { [tareas.id]: tareas } }, settings: { ai: { conns: { openai } } } }),
    viewport: { width: 900, height: 700 },
    permissions: ['microphone'],
  });
  await opened.page.evaluate((order) => {
    window.__fakeAnswers = {
      ai_transcribe: ({ req }) => {
        window.__heard = { mime: req.mime, audio: req.audio };
        return order;
      },
    };
  }, ORDER);
  return { ...opened, mic: opened.page.getByRole('button', { name: 'Hablar' }) };
}

const calls = (page, command) => page.evaluate((c) => window.__calls.filter((x) => x.command === c).map((x) => x.args), command);

test('a spoken order is recorded until a second after the speech, carried out and answered aloud', async () => {
  const { context, page, errors, mic } = await mainView();
  try {
    await mic.click();
    await page.waitForFunction(() => window.__heard, null, { timeout: 20_000 });
    const heard = await page.evaluate(() => window.__heard);
    assert.equal(heard.mime, 'audio/wav');
    // Measured in what was recorded (the microphone may open a moment before the
    // recording starts), less a block or two that is still on its way when the recording stops.
    const recorded = speechIn(Buffer.from(heard.audio, 'base64'));
    const played = speechIn(readFileSync(wav));
    const after = recorded.length - recorded.end;
    assert.ok(recorded.end > played.end / 2, `the speech is in the recording: ${JSON.stringify({ recorded, played })}`);
    assert.ok(after > 0.7 && after < 3, `recorded ${after} s after the speech`);

    await page.waitForFunction(() => Object.values(window.__stored.state?.data?.items ?? {}).length === 1);
    const saved = await page.evaluate(() => Object.values(window.__stored.state.data.items)[0]);
    assert.equal(saved.title, 'Comprar pan');
    await page.waitForFunction(() => window.__calls.some((c) => c.command === 'tts'));
    const [spoken] = await calls(page, 'tts');
    assert.match(spoken.text, /Comprar pan/);
    assert.equal(spoken.device, null);
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

test('a second press while listening cancels: nothing is sent and no notice shows', async () => {
  const { context, page, errors, mic } = await mainView();
  try {
    await mic.click();
    await page.getByText('Escuchando por').waitFor();
    await mic.click();
    await page.waitForFunction(() => document.querySelector('button.mic')?.getAttribute('aria-pressed') === 'false');
    assert.equal(await page.getByText('Te escucho…').count(), 0);
    assert.deepEqual(await calls(page, 'ai_transcribe'), []);
    assert.equal(await page.locator('.toast-card').count(), 0);
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

test('without any voice installed, three presses of the microphone show one notice', async () => {
  const { context, page, errors } = await openView(session, 'main', {
    seed: appState({ data: { lists: { [tareas.id]: tareas } } }),
    viewport: { width: 900, height: 700 },
  });
  try {
    const mic = page.getByRole('button', { name: 'Hablar' });
    for (let i = 0; i < 3; i++) {
      await mic.click();
      await page.waitForFunction(() => document.querySelector('button.mic')?.getAttribute('aria-pressed') === 'false');
    }
    const notice = page.locator('.toast-card', { hasText: 'Falta activar la voz de Brisel' });
    await notice.first().waitFor();
    assert.equal(await notice.count(), 1);
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});
