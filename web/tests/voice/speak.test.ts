// The spoken answer's ways, each falling to the next: a neural voice, the
// system voice, the web view's speech synthesis.
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';

const host = vi.hoisted(() => ({ desktop: true, platform: 'linux' }));
vi.mock('../../src/bridge/host', async (importOriginal) => ({
  ...(await importOriginal<object>()),
  get isDesktopHost() {
    return host.desktop;
  },
  get hostPlatform() {
    return host.platform;
  },
}));
const native = vi.hoisted(() => ({
  voicesSpeak: vi.fn<(id: string, text: string, speaker: number, speed: number) => Promise<Uint8Array>>(),
  systemSpeak: vi.fn<(text: string, device: string | null) => Promise<null>>(),
}));
vi.mock('../../src/bridge/voice', async (importOriginal) => ({ ...(await importOriginal<object>()), ...native }));

const { speak, speakingMs } = await import('../../src/voice/speak');
const { appStore, initialState } = await import('../../src/store/appStore');

// An audio element that starts playing at once and ends when told.
class FakeAudio extends EventTarget {
  static last: FakeAudio | null = null;
  constructor(public src: string) {
    super();
    FakeAudio.last = this;
  }
  play() {
    queueMicrotask(() => this.dispatchEvent(new Event('playing')));
    return Promise.resolve();
  }
  pause() {}
}

const spokenByBrowser: string[] = [];
class FakeUtterance {
  voice: unknown = null;
  lang = '';
  rate = 1;
  onstart: (() => void) | null = null;
  onend: (() => void) | null = null;
  onerror: (() => void) | null = null;
  constructor(public text: string) {}
}

function settings(voice: Record<string, unknown>) {
  const state = initialState();
  appStore.setState({ ...state, settings: { ...state.settings, voice: { ...state.settings.voice, ...voice } } });
}

beforeEach(() => {
  vi.useFakeTimers();
  host.desktop = true;
  host.platform = 'linux';
  native.voicesSpeak.mockReset().mockResolvedValue(new Uint8Array([82, 73, 70, 70]));
  native.systemSpeak.mockReset().mockResolvedValue(null);
  spokenByBrowser.length = 0;
  vi.stubGlobal('Audio', FakeAudio);
  vi.stubGlobal('SpeechSynthesisUtterance', FakeUtterance);
  vi.stubGlobal('speechSynthesis', {
    getVoices: () => [{ lang: 'en-US' }, { lang: 'es-MX' }, { lang: 'es-AR' }],
    cancel: () => {},
    speak: (u: FakeUtterance) => spokenByBrowser.push(`${u.text}|${u.lang}|${u.rate}`),
  });
  vi.stubGlobal('URL', Object.assign(URL, { createObjectURL: () => 'blob:voz', revokeObjectURL: () => {} }));
  settings({ output: '' });
});
afterEach(() => {
  vi.useRealTimers();
  vi.unstubAllGlobals();
});

const flush = () => vi.advanceTimersByTimeAsync(0);

describe('speak', () => {
  it('plays the chosen neural voice with its speaker and speed', async () => {
    settings({ tts: 'es_ES-sharvard-medium#1', ttsSpeed: 1.2 });
    const done = speak('Listo');
    await flush();
    expect(native.voicesSpeak).toHaveBeenCalledWith('es_ES-sharvard-medium', 'Listo', 1, 1.2);
    expect(FakeAudio.last?.src).toBe('blob:voz');
    expect(appStore.getState().voice).toBe('speaking');
    FakeAudio.last!.dispatchEvent(new Event('ended'));
    await done;
    expect(appStore.getState().voice).toBe('idle');
    expect(native.systemSpeak).not.toHaveBeenCalled();
  });

  it.each([
    ['an unknown voice key', { tts: 'es_XX-nadie' }, () => {}],
    ['a neural voice that fails', { tts: 'es_AR-daniela-high' }, () => native.voicesSpeak.mockRejectedValue('VOICE_MISSING')],
    ['no chosen voice', {}, () => {}],
  ])('falls to the system voice on the chosen output for %s', async (_what, voice, arrange) => {
    settings({ ...voice, output: '3' });
    arrange();
    await speak('Listo');
    expect(native.systemSpeak).toHaveBeenCalledWith('Listo', '3');
    expect(spokenByBrowser).toEqual([]);
  });

  it('falls to the web view when the system voice fails, and speaks there outside the desktop', async () => {
    native.systemSpeak.mockRejectedValue('No such file or directory');
    await speak('Uno');
    host.desktop = false;
    await speak('Dos');
    expect(spokenByBrowser).toEqual(['Uno|es-AR|1.05', 'Dos|es-AR|1.05']);
  });

  it('keeps "speaking" for 900 ms plus 65 ms a character, at most 15 s', async () => {
    expect([speakingMs('x'.repeat(100)), speakingMs('x'.repeat(1000))]).toEqual([7400, 15_000]);
    await speak('x'.repeat(100));
    expect(appStore.getState().voice).toBe('speaking');
    await vi.advanceTimersByTimeAsync(7399);
    expect(appStore.getState().voice).toBe('speaking');
    await vi.advanceTimersByTimeAsync(1);
    expect(appStore.getState().voice).toBe('idle');
  });

  it('says the text without marks, cut to 400 characters, and nothing for an empty one', async () => {
    await speak('«**Listo** · «Pan»»');
    await speak('#'.repeat(5) + 'a'.repeat(1000));
    await speak(' «_*#» ');
    expect(native.systemSpeak.mock.calls.map(([text]) => text)).toEqual(['Listo · Pan', 'a'.repeat(400)]);
  });
});
