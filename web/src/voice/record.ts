// Recording one spoken order from the microphone.
import { appStore } from '../store/appStore';
import { peakOf, repeat } from './loop';
import { encodeWav16k } from './wav';

const MAX_MS = 12_000;
const SILENCE_AFTER_MS = 1000;
const SPEECH_PEAK = 14;
const BLOCK = 4096;

export interface Recording {
  data: Uint8Array;
  mime: 'audio/wav';
}

let stopRecording: (() => void) | null = null;

/** Ends the recording in progress, if any; it still answers what it heard. */
export function stopCurrentRecording(): void {
  stopRecording?.();
}

/** The microphone chosen in the settings, else the system's default. */
export async function openMicrophone(device = appStore.getState().settings.voice.input): Promise<MediaStream> {
  try {
    return await navigator.mediaDevices.getUserMedia({ audio: device ? { deviceId: { exact: device } } : true });
  } catch {
    throw 'MIC';
  }
}

/** Watches the loudness and calls `quiet` once speech was heard and a second of silence followed. */
function watchSilence(stream: MediaStream, quiet: () => void): () => void {
  try {
    const ctx = new AudioContext();
    const analyser = ctx.createAnalyser();
    analyser.fftSize = 1024;
    ctx.createMediaStreamSource(stream).connect(analyser);
    const bytes = new Uint8Array(analyser.fftSize);
    let lastSpeech = 0;
    const stop = repeat(() => {
      if (stream.getTracks().every((t) => t.readyState === 'ended')) return false;
      analyser.getByteTimeDomainData(bytes);
      const t = performance.now();
      if (peakOf(bytes) > SPEECH_PEAK) lastSpeech = t;
      else if (lastSpeech && t - lastSpeech > SILENCE_AFTER_MS) {
        quiet();
        return false;
      }
    });
    return () => {
      stop();
      void ctx.close().catch(() => {});
    };
  } catch {
    return () => {};
  }
}

/** Records until a second of silence after speech, 12 s, or `stopCurrentRecording`. */
export async function recordWav(): Promise<Recording> {
  const stream = await openMicrophone();
  const ctx = new AudioContext();
  const source = ctx.createMediaStreamSource(stream);
  const node = ctx.createScriptProcessor(BLOCK, 1, 1);
  const mute = ctx.createGain();
  mute.gain.value = 0;
  const blocks: Float32Array[] = [];
  node.onaudioprocess = (e) => blocks.push(new Float32Array(e.inputBuffer.getChannelData(0)));
  source.connect(node);
  node.connect(mute);
  mute.connect(ctx.destination);
  void ctx.resume().catch(() => {});

  return new Promise<Recording>((resolve) => {
    let stopped = false;
    const stop = () => {
      if (stopped) return;
      stopped = true;
      clearTimeout(limit);
      endWatch();
      if (stopRecording === stop) stopRecording = null;
      source.disconnect();
      node.disconnect();
      mute.disconnect();
      stream.getTracks().forEach((t) => t.stop());
      const rate = ctx.sampleRate;
      void ctx.close().catch(() => {});
      resolve({ data: encodeWav16k(blocks, rate), mime: 'audio/wav' });
    };
    const limit = setTimeout(stop, MAX_MS);
    const endWatch = watchSilence(stream, stop);
    stopRecording = stop;
  });
}
