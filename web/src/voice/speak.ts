// Spoken answers: the chosen neural voice, else the system voice, else the
// web view's own speech synthesis. Speaking never reports a failure.
import { hostPlatform, isDesktopHost } from '../bridge/host';
import { systemSpeak, voicesSpeak } from '../bridge/voice';
import { appStore } from '../store/appStore';
import { catalogEntry } from './catalog';

const MAX_CHARS = 400;
const BROWSER_LANGS = ['es-AR', 'es-MX', 'es-US', 'es-ES'];

let playing: { audio: HTMLAudioElement; finish: () => void } | null = null;
let speakingTimer: ReturnType<typeof setTimeout> | null = null;

const toIdle = () => appStore.setState((s) => (s.voice === 'speaking' ? { voice: 'idle' } : null));

/** How long the system voice is taken to speak a text: 900 ms plus 65 ms a character, at most 15 s. */
export function speakingMs(text: string): number {
  return Math.min(15_000, 900 + 65 * text.length);
}

/** The text as it is read: without «», *, _ and #, trimmed, at most 400 characters. */
export function spokenText(text: string): string {
  return text.replace(/[«»*_#]/g, '').trim().slice(0, MAX_CHARS);
}

export function stopPlayback(): void {
  const current = playing;
  playing = null;
  if (current) {
    current.audio.pause();
    current.finish();
  }
}

function stopBrowserSpeech(): void {
  try {
    globalThis.speechSynthesis?.cancel();
  } catch {
    // nothing speaks
  }
}

/** Plays an address; settles when the sound ends or is stopped, rejects with "AUDIO" when it cannot play. */
export function playAudio(url: string, { revoke = false, speaking = false } = {}): Promise<void> {
  stopPlayback();
  return new Promise<void>((resolve, reject) => {
    const audio = new Audio(url);
    let done = false;
    const finish = (error?: unknown) => {
      if (done) return;
      done = true;
      if (playing?.audio === audio) playing = null;
      if (revoke) URL.revokeObjectURL(url);
      if (speaking) toIdle();
      if (error === undefined) resolve();
      else reject(error);
    };
    playing = { audio, finish: () => finish() };
    const output = appStore.getState().settings.voice.output;
    const routable = audio as HTMLAudioElement & { setSinkId?: (id: string) => Promise<void> };
    if (output && typeof routable.setSinkId === 'function') void routable.setSinkId(output).catch(() => {});
    audio.addEventListener('playing', () => {
      if (speaking && !done) appStore.setState({ voice: 'speaking' });
    });
    audio.addEventListener('ended', () => finish());
    audio.addEventListener('pause', () => finish());
    audio.addEventListener('error', () => finish('AUDIO'));
    audio.play().catch((refusal) => finish(refusal ?? 'AUDIO'));
  });
}

export function browserSpeak(text: string): void {
  const synth = globalThis.speechSynthesis;
  if (!synth || typeof SpeechSynthesisUtterance === 'undefined') return;
  const voices = synth.getVoices();
  const voice =
    BROWSER_LANGS.map((lang) => voices.find((v) => v.lang === lang)).find(Boolean) ??
    voices.find((v) => v.lang.toLowerCase().startsWith('es'));
  const utterance = new SpeechSynthesisUtterance(text);
  if (voice) utterance.voice = voice;
  utterance.lang = voice?.lang ?? 'es-ES';
  utterance.rate = 1.05;
  utterance.onstart = () => appStore.setState({ voice: 'speaking' });
  utterance.onend = toIdle;
  utterance.onerror = toIdle;
  synth.cancel();
  synth.speak(utterance);
}

/** A playable address of the text spoken by a catalogue voice. */
export async function voiceWavUrl(key: string, text: string): Promise<string> {
  const entry = catalogEntry(key);
  if (!entry) throw 'VOICE_MISSING';
  const speed = appStore.getState().settings.voice.ttsSpeed ?? 1;
  const wav = await voicesSpeak(entry.model, text, entry.speaker ?? 0, speed);
  return URL.createObjectURL(new Blob([wav as BlobPart], { type: 'audio/wav' }));
}

/** The system voice; answers whether it took the text. */
async function systemVoice(text: string): Promise<boolean> {
  const { output } = appStore.getState().settings.voice;
  if (hostPlatform === 'win') {
    // There the system voice answers a WAV file, played like a neural voice.
    const wav = (await systemSpeak(text, null)) as unknown;
    if (!(wav instanceof Uint8Array) || wav.length === 0) return false;
    await playAudio(URL.createObjectURL(new Blob([wav as BlobPart], { type: 'audio/wav' })), { revoke: true, speaking: true });
    return true;
  }
  await systemSpeak(text, output || null);
  if (speakingTimer) clearTimeout(speakingTimer);
  appStore.setState({ voice: 'speaking' });
  speakingTimer = setTimeout(() => {
    speakingTimer = null;
    toIdle();
  }, speakingMs(text));
  return true;
}

/** Reads an answer aloud in the chosen voice, for callers that do not wait for it; never fails. */
export function sayAloud(text: string): void {
  void speak(text).catch(() => {});
}

export async function speak(text: string, { voice }: { voice?: string } = {}): Promise<void> {
  const said = spokenText(text);
  if (!said) return;
  stopPlayback();
  stopBrowserSpeech();
  const chosen = voice ?? appStore.getState().settings.voice.tts;
  if (!isDesktopHost) return browserSpeak(said);
  if (chosen) {
    try {
      await playAudio(await voiceWavUrl(chosen, said), { revoke: true, speaking: true });
      return;
    } catch {
      // the system voice takes over
    }
  }
  try {
    if (await systemVoice(said)) return;
  } catch {
    // the web view's voice is the last one
  }
  browserSpeak(said);
}
