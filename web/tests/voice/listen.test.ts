// The listen flow: who hears the recording, cancelling, and the notices.
import { beforeEach, describe, expect, it, vi } from 'vitest';

const fake = vi.hoisted(() => ({
  canTranscribe: true,
  installed: false,
  ai: null as null | (() => Promise<{ ok: true; value: string } | { ok: false; error: string }>),
  local: null as null | (() => Promise<{ text: string; isOrder: boolean }>),
  recordStop: null as null | (() => void),
}));
vi.mock('../../src/bridge/host', async (importOriginal) => ({ ...(await importOriginal<object>()), isDesktopHost: true }));
vi.mock('../../src/bridge/voice', async (importOriginal) => ({
  ...(await importOriginal<object>()),
  speechCancel: async () => null,
  voskStatus: async () => ({ installed: fake.installed }),
}));
vi.mock('../../src/ai/audio', async (importOriginal) => ({
  ...(await importOriginal<object>()),
  canTranscribe: () => fake.canTranscribe,
  interpretAudio: () => fake.ai!(),
}));
vi.mock('../../src/voice/recognize', async (importOriginal) => ({
  ...(await importOriginal<object>()),
  recognizeLocally: () => fake.local!(),
}));
vi.mock('../../src/voice/record', async (importOriginal) => ({
  ...(await importOriginal<object>()),
  recordWav: () =>
    new Promise((resolve) => {
      fake.recordStop = () => resolve({ data: new Uint8Array(44), mime: 'audio/wav' });
    }),
  stopCurrentRecording: () => fake.recordStop?.(),
}));

const { listenOnce } = await import('../../src/voice/listen');
const { recognizerStatus } = await import('../../src/voice/engine');

/** What the recogniser reports, read the way the page reads it. */
async function recognizerReports(installed: boolean): Promise<void> {
  fake.installed = installed;
  await recognizerStatus();
}
const { appStore, initialState } = await import('../../src/store/appStore');

const ok = (value: string) => Promise.resolve({ ok: true as const, value });
const later = <T>(ms: number, value: T) => new Promise<T>((r) => setTimeout(() => r(value), ms));

beforeEach(async () => {
  vi.useFakeTimers();
  appStore.setState(initialState());
  fake.canTranscribe = true;
  await recognizerReports(false);
  fake.ai = () => ok('hola');
  fake.local = () => Promise.resolve({ text: '', isOrder: false });
});

/** Starts listening, lets the recording end and answers what listenOnce settled with. */
async function heard(): Promise<string | null | { error: string }> {
  const listening = listenOnce().catch((error: string) => ({ error }));
  expect(appStore.getState().voice).toBe('listening');
  fake.recordStop!();
  await vi.advanceTimersByTimeAsync(20_000);
  return listening;
}

describe('listenOnce', () => {
  it('a second press while listening cancels: nothing heard, no notice', async () => {
    const first = listenOnce();
    await vi.advanceTimersByTimeAsync(0);
    expect(await listenOnce()).toBeNull();
    expect(await first).toBeNull();
    expect(appStore.getState().voice).toBe('idle');
    expect(appStore.getState().toasts).toEqual([]);
  });

  it('without anything to hear with, fails with VOSK_MISSING and says so', async () => {
    fake.canTranscribe = false;
    expect(await listenOnce().catch((e) => e)).toBe('VOSK_MISSING');
    expect(appStore.getState().toasts.at(-1)?.title).toBe('Falta activar la voz de Brisel');
    expect(appStore.getState().voice).toBe('idle');
  });

  it('answers the AI text trimmed, and EMPTY for a blank one', async () => {
    fake.ai = () => ok('  anotá comprar pan ');
    expect(await heard()).toBe('anotá comprar pan');
    fake.ai = () => ok('   ');
    const titles = new Set<string>();
    const stop = appStore.subscribe((s) => s.toasts.forEach((t) => titles.add(t.title)));
    expect(await heard()).toEqual({ error: 'EMPTY' });
    stop();
    expect([...titles]).toEqual(['No escuché nada']);
  });

  it.each([
    ['a local order is used at once', { text: 'abrí spotify', isOrder: true }, () => later(60_000, { ok: true, value: 'tarde' }), 'abrí spotify'],
    ['otherwise the AI text is awaited', { text: 'hola qué tal', isOrder: false }, () => later(3000, { ok: true, value: 'hola, ¿qué tal?' }), 'hola, ¿qué tal?'],
    ['a failing AI falls back to the local text', { text: 'hola qué tal', isOrder: false }, () => Promise.resolve({ ok: false, error: 'OFFLINE: x' }), 'hola qué tal'],
    ['an AI slower than 10 s falls back to the local text', { text: 'hola qué tal', isOrder: false }, () => later(11_000, { ok: true, value: 'tarde' }), 'hola qué tal'],
    ['a blank local text lets the AI failure stand', { text: ' ', isOrder: false }, () => Promise.resolve({ ok: false, error: 'OFFLINE: x' }), { error: 'OFFLINE: x' }],
  ] as const)('with the recogniser installed, %s', async (_what, local, ai, expected) => {
    await recognizerReports(true);
    fake.local = () => Promise.resolve({ ...local });
    fake.ai = ai as () => Promise<{ ok: true; value: string }>;
    expect(await heard()).toEqual(expected);
  });
});
