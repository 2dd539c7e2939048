// The voice blocks of the AI and voice page in a browser with the fake shell:
// each voice's sample takes its own way, and the microphone test listens to
// Chromium's fake microphone (a recording espeak-ng makes now).
import { execFileSync } from 'node:child_process';
import { mkdtempSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { appState, hostEvent, openView, withSession } from './session.mjs';

const SAID = 'hola brisel';
const SAMPLE = 'Hola, soy Brisel. Ya anoté tu tarea para mañana a las diez. ¿Te ayudo con algo más?';
const wav = join(mkdtempSync(join(tmpdir(), 'brisel-settings-voice-')), 'hola.wav');
execFileSync('espeak-ng', ['-v', 'es-419', '-w', wav, SAID]);

let session;
withSession((s) => (session = s), {
  args: [
    '--use-fake-ui-for-media-stream',
    '--use-fake-device-for-media-stream',
    `--use-file-for-fake-audio-capture=${wav}%noloop`,
    '--autoplay-policy=no-user-gesture-required',
  ],
});

const openai = { fast: 'gpt-4o-mini', quality: 'gpt-4o', models: ['gpt-4o-mini', 'gpt-4o'] };

/** The AI and voice page, with Daniela installed and a connected service that transcribes. */
async function voicePage() {
  const opened = await openView(session, 'main', {
    seed: appState({ settings: { ai: { conns: { openai } } } }),
    viewport: { width: 760, height: 1500 },
    permissions: ['microphone'],
  });
  const { page } = opened;
  await page.evaluate((said) => {
    // A quarter of a second of silence, as a neural voice answers it.
    const silence = () => {
      const bytes = new Uint8Array(44 + 8000);
      const v = new DataView(bytes.buffer);
      const text = (at, s) => [...s].forEach((c, i) => v.setUint8(at + i, c.charCodeAt(0)));
      text(0, 'RIFF'); v.setUint32(4, 36 + 8000, true); text(8, 'WAVEfmt ');
      v.setUint32(16, 16, true); v.setUint16(20, 1, true); v.setUint16(22, 1, true);
      v.setUint32(24, 16000, true); v.setUint32(28, 32000, true); v.setUint16(32, 2, true); v.setUint16(34, 16, true);
      text(36, 'data'); v.setUint32(40, 8000, true);
      return bytes;
    };
    window.__fakeAnswers = {
      voices_status: () => ({ supported: true, engine: true, installed: ['es_AR-daniela-high'] }),
      voices_speak: () => silence(),
      ai_transcribe: () => said,
    };
  }, SAID);
  await hostEvent(page, 'tray', 'settings');
  await page.locator('.settings-nav-row', { hasText: 'IA y voz' }).click();
  await page.getByRole('heading', { name: 'IA y voz', level: 2 }).waitFor();
  return opened;
}

const calls = (page, command) => page.evaluate((c) => window.__calls.filter((x) => x.command === c).map((x) => x.args), command);

test('each sample takes its way: the system voice, an installed voice spoken now, the catalogue recording', async () => {
  const { context, page, errors } = await voicePage();
  try {
    const fetched = [];
    await page.route('https://rhasspy.github.io/**', (route) => {
      fetched.push(route.request().url());
      return route.fulfill({ status: 404, body: '' });
    });

    await page.getByRole('button', { name: 'Escuchar Voz del sistema' }).click();
    await page.waitForFunction(() => window.__calls.some((c) => c.command === 'tts'));
    assert.deepEqual(await calls(page, 'tts'), [{ text: SAMPLE, device: null }]);

    await page.getByRole('button', { name: 'Escuchar Daniela' }).click();
    await page.waitForFunction(() => window.__calls.some((c) => c.command === 'voices_speak'));
    assert.deepEqual(await calls(page, 'voices_speak'), [{ id: 'es_AR-daniela-high', text: SAMPLE, speaker: 0, speed: 1 }]);
    // The row plays until the sound ends.
    await page.getByRole('button', { name: 'Escuchar Daniela' }).waitFor();
    assert.equal(await page.getByRole('alert').count(), 0);

    await page.getByRole('button', { name: 'Escuchar Claude' }).click();
    await page.getByText('No se pudo reproducir la muestra. Revisá la conexión o la salida de sonido.').waitFor();
    assert.deepEqual(fetched, ['https://rhasspy.github.io/piper-samples/samples/es/es_MX/claude/high/speaker_0.mp3']);
    assert.equal((await calls(page, 'voices_speak')).length, 1);
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

test('the microphone test meters the microphone, then shows what it heard', async () => {
  const { context, page, errors } = await voicePage();
  try {
    // The bar moves only while the words are heard: note every width it takes, so a slow poll cannot miss it.
    await page.evaluate(() => {
      window.__levelSeen = false;
      const note = () => {
        if (parseFloat(document.querySelector('.bar.level span')?.style.width ?? '0') > 0) window.__levelSeen = true;
      };
      new MutationObserver(note).observe(document.body, { subtree: true, childList: true, attributes: true, attributeFilter: ['style'] });
    });
    await page.getByRole('button', { name: 'Probar micrófono' }).click();
    await page.getByRole('button', { name: 'Hablá ahora…' }).waitFor();
    await page.waitForFunction(() => window.__levelSeen === true);
    await page.getByText(`Entendí: «${SAID}»`).waitFor({ timeout: 20_000 });
    assert.equal(await page.locator('.bar.level span').evaluate((s) => s.style.width), '0%');
    assert.equal((await calls(page, 'ai_transcribe')).length, 1);
    assert.equal(await page.locator('.toast-card').count(), 0);
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});
