// What the voice blocks of the AI and voice page show and do, taken from the
// voice module; the blocks receive it as a prop so tests can hand in their own.
import { isDesktopHost } from '../../../bridge/host';
import type { SettingsTarget, VoicesStatus } from '../../../bridge/voice';
import {
  effectiveEngine,
  installRecognizer,
  installVoice,
  levelMeter,
  listAudioDevices,
  listenOnce,
  micInUse,
  openSystemSettings,
  playAudio,
  preloadVoice,
  recognizerStatus,
  removeVoice,
  speak,
  stopPlayback,
  voiceCatalog,
  voicesStatus,
  voiceWavUrl,
  type DeviceLists,
  type Engine,
  type VoiceEntry,
} from '../../../voice';
import { appStore } from '../../../store/appStore';

export type { Device, DeviceLists, Engine, VoiceEntry } from '../../../voice';
export type { VoicesStatus } from '../../../bridge/voice';

/** The sentence each voice's sample says. */
export const SAMPLE = 'Hola, soy Brisel. Ya anoté tu tarea para mañana a las diez. ¿Te ayudo con algo más?';

export interface VoiceWiring {
  inHost: boolean;
  catalog: readonly VoiceEntry[];
  voicesStatus(): Promise<VoicesStatus>;
  /** Installs the voice's model, reporting the percentage; rejects with the error text. */
  installVoice: (entry: VoiceEntry, onPct: (pct: number) => void) => Promise<void>;
  removeVoice: (model: string) => Promise<unknown>;
  /** Plays the sample of a voice (null: the system voice) until it ends. */
  playSample: (entry: VoiceEntry | null, installed: boolean) => Promise<void>;
  stopPlayback(): void;
  /** Loads the chosen voice ahead of its first answer. */
  preloadVoice(): void;
  recognizerStatus(): Promise<boolean>;
  installRecognizer: (onPct: (pct: number) => void) => Promise<void>;
  effectiveEngine(): Engine;
  listAudioDevices(): Promise<DeviceLists>;
  /** Listens for one order; answers the text heard (empty when nothing was). */
  listenOnce: () => Promise<string>;
  /** Starts the level meter on the microphone in use; answers its stop. */
  levelMeter: (onLevel: (level: number) => void) => () => void;
  speak: (text: string) => Promise<void>;
  openSystemSettings: (target: SettingsTarget) => void;
}

/** Settles once the store no longer says a voice is speaking. */
function spoken(): Promise<void> {
  if (appStore.getState().voice !== 'speaking') return Promise.resolve();
  return new Promise((resolve) => {
    const stop = appStore.subscribe((s) => {
      if (s.voice === 'speaking') return;
      stop();
      resolve();
    });
  });
}

/**
 * The system voice says the sample sentence; an installed neural voice says it
 * too, at the chosen speed; a voice not downloaded plays the catalogue's
 * recording.
 */
export async function playSample(entry: VoiceEntry | null, installed: boolean): Promise<void> {
  if (!entry) {
    await speak(SAMPLE, { voice: '' });
    return spoken();
  }
  if (!installed) return playAudio(entry.sample);
  return playAudio(await voiceWavUrl(entry.key, SAMPLE), { revoke: true });
}

export const voiceWiring: VoiceWiring = {
  inHost: isDesktopHost,
  catalog: voiceCatalog,
  voicesStatus,
  installVoice: (entry, onPct) => installVoice(entry.model, (p) => onPct(p.percent)),
  removeVoice,
  playSample,
  stopPlayback,
  preloadVoice,
  recognizerStatus,
  installRecognizer: (onPct) => installRecognizer((p) => onPct(p.percent)),
  effectiveEngine,
  listAudioDevices,
  // The page shows its own line for a failure, so no notice; a cancelled test heard nothing.
  listenOnce: async () => (await listenOnce({ quiet: true })) ?? '',
  levelMeter: (onLevel) => levelMeter(onLevel, micInUse(effectiveEngine()).id),
  speak: (text) => speak(text),
  openSystemSettings,
};
