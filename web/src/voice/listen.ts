// The listen flow behind the microphone button and the voice shortcut.
import { canTranscribe, interpretAudio, transcribe } from '../ai/audio';
import { errorText } from '../ai/errorText';
import type { AiResult } from '../ai/types';
import { run } from '../assistant/pipeline';
import { speechCancel, speechListen } from '../bridge/voice';
import { appStore } from '../store/appStore';
import { effectiveEngine, isRecognizerInstalled } from './engine';
import { voiceErrorToast } from './errorToast';
import { recognizeLocally, type LocalResult } from './recognize';
import { recordWav, stopCurrentRecording } from './record';
import { stopPlayback } from './speak';

const AI_WAIT_MS = 10_000;
const WATCHDOG_MS = 40_000;

let cancelled = false;

const setVoice = (voice: 'idle' | 'listening' | 'thinking') => appStore.setState({ voice });
const toIdle = () => appStore.setState({ voice: 'idle', moodFlash: null });

function valueOf(result: AiResult<string>): string {
  if (!result.ok) throw result.error;
  return result.value;
}

/** The AI's heard text, with the offline recogniser racing it when installed. */
async function heardByAi(wav: Uint8Array, mime: string): Promise<string> {
  if (!isRecognizerInstalled()) return valueOf(await interpretAudio(wav, mime));
  const ai = interpretAudio(wav, mime).then(valueOf);
  ai.catch(() => {});
  const local: LocalResult = await recognizeLocally(wav).catch(() => ({ text: '', isOrder: false }));
  if (local.isOrder) return local.text;
  let timer: ReturnType<typeof setTimeout> | undefined;
  const late = new Promise<never>((_, reject) => (timer = setTimeout(() => reject('TIMEOUT'), AI_WAIT_MS)));
  try {
    return await Promise.race([ai, late]);
  } catch (error) {
    if (local.text.trim()) return local.text;
    throw error;
  } finally {
    clearTimeout(timer);
  }
}

async function hear(): Promise<string | null> {
  switch (effectiveEngine()) {
    case 'system':
      try {
        return await speechListen();
      } catch (error) {
        if (!canTranscribe()) throw error;
        const recording = await recordWav();
        if (cancelled) return null;
        setVoice('thinking');
        return valueOf(await transcribe(recording.data, recording.mime));
      }
    case 'ai': {
      const recording = await recordWav();
      if (cancelled) return null;
      setVoice('thinking');
      return heardByAi(recording.data, recording.mime);
    }
    case 'local': {
      const recording = await recordWav();
      if (cancelled) return null;
      setVoice('thinking');
      return (await recognizeLocally(recording.data)).text;
    }
    default:
      throw 'VOSK_MISSING';
  }
}

/** Listens for one spoken order; a second press while listening cancels and answers nothing. */
export async function listenOnce({ quiet = false }: { quiet?: boolean } = {}): Promise<string | null> {
  if (appStore.getState().voice === 'listening') {
    cancelled = true;
    stopCurrentRecording();
    void speechCancel().catch(() => {});
    toIdle();
    return null;
  }
  cancelled = false;
  stopPlayback();
  try {
    globalThis.speechSynthesis?.cancel();
  } catch {
    // nothing speaks
  }
  setVoice('listening');
  try {
    const text = await hear();
    toIdle();
    if (cancelled || text === null) return null;
    if (!text.trim()) throw 'EMPTY';
    return text.trim();
  } catch (error) {
    const text = errorText(error);
    if (cancelled || text.includes('CANCELLED')) {
      toIdle();
      return null;
    }
    if (quiet) setVoice('idle');
    else voiceErrorToast(text);
    throw text;
  }
}

/** Listens, then runs what was heard as a spoken order. */
export async function voiceCommand(): Promise<void> {
  const text = await listenOnce().catch(() => null);
  if (!text) return;
  setVoice('thinking');
  const watchdog = setTimeout(() => {
    if (appStore.getState().voice === 'thinking') toIdle();
  }, WATCHDOG_MS);
  try {
    await run(text, 'voice');
  } finally {
    clearTimeout(watchdog);
    appStore.setState((s) => (s.voice === 'thinking' ? { voice: 'idle' } : null));
  }
}
