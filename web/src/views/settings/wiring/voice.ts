// What the voice blocks of the AI and voice page show and do. Each action is
// null while the program has no module for it yet, and its button waits.
import { isDesktopHost } from '../../../bridge/host';
import { hasAi } from '../../../ai/connections';
import { appStore } from '../../../store/appStore';

/** One neural voice of the catalogue. */
export interface VoiceEntry {
  key: string;
  name: string;
  place: string;
  quality: string;
  /** The model it speaks with; two speakers may share one. */
  model: string;
  speaker: number;
  mb: number;
  credit?: string;
}

export interface VoicesStatus {
  supported: boolean;
  engine: boolean;
  installed: string[];
}

export interface AudioDevice {
  id: string;
  name: string;
}

export interface AudioDevices {
  inputs: AudioDevice[];
  outputs: AudioDevice[];
  allowed: boolean;
}

export type Engine = 'ai' | 'local' | 'system' | 'none';

export interface VoiceWiring {
  inHost: boolean;
  catalog: readonly VoiceEntry[];
  voicesStatus(): Promise<VoicesStatus>;
  /** Installs the voice's model, reporting the percentage; rejects with the error text. */
  installVoice: ((entry: VoiceEntry, onPct: (pct: number) => void) => Promise<void>) | null;
  removeVoice: ((model: string) => Promise<void>) | null;
  /** Plays the sample of a voice (null: the system voice) until it ends. */
  playSample: ((entry: VoiceEntry | null, installed: boolean) => Promise<void>) | null;
  stopPlayback(): void;
  preloadVoice(key: string): void;
  recognizerStatus(): Promise<boolean>;
  installRecognizer: ((onPct: (pct: number) => void) => Promise<void>) | null;
  effectiveEngine(): Engine;
  listAudioDevices(): Promise<AudioDevices>;
  /** Listens for one order; answers the text heard (empty when nothing was). */
  listenOnce: (() => Promise<string>) | null;
  /** Starts the level meter on the microphone in use; answers its stop. */
  levelMeter: ((onLevel: (level: number) => void) => () => void) | null;
  speak: ((text: string) => Promise<void>) | null;
  openSystemSettings: ((pane: string) => void) | null;
}

const NONE: VoicesStatus = { supported: false, engine: false, installed: [] };

/** The devices the page can see without asking for anything. */
async function browserDevices(): Promise<AudioDevices> {
  const all = (await navigator.mediaDevices?.enumerateDevices?.()) ?? [];
  const pick = (kind: MediaDeviceKind) =>
    all.filter((d) => d.kind === kind && d.deviceId && d.deviceId !== 'default').map((d) => ({ id: d.deviceId, name: d.label }));
  return { inputs: pick('audioinput'), outputs: pick('audiooutput'), allowed: all.some((d) => d.label !== '') };
}

export const voiceWiring: VoiceWiring = {
  inHost: isDesktopHost,
  catalog: [],
  voicesStatus: async () => NONE,
  installVoice: null,
  removeVoice: null,
  playSample: null,
  stopPlayback: () => {},
  preloadVoice: () => {},
  recognizerStatus: async () => false,
  installRecognizer: null,
  // No recogniser on this computer yet: only a connected AI can understand speech.
  effectiveEngine: () => (appStore.getState().settings.voice.engine !== 'local' && hasAi() ? 'ai' : 'none'),
  listAudioDevices: () => browserDevices().catch(() => ({ inputs: [], outputs: [], allowed: false })),
  listenOnce: null,
  levelMeter: null,
  speak: null,
  openSystemSettings: null,
};
