// Typed wrappers of the sound commands: the system voice, the audio outputs,
// the settings panels, the platform recogniser, and the offline recogniser and
// neural voices. Callers check `isDesktopHost` first; a failure rejects with
// the command's error text.
import { bytesArg } from './native';
import { invoke, listen, type Unlisten } from './host';

/** An output device as the sound server numbers it. */
export interface AudioOutput {
  id: string;
  name: string;
}

export interface Recognition {
  free: string;
  orders: string;
}

export interface VoskStatus {
  installed: boolean;
  supported: boolean;
}

export interface VoicesStatus {
  supported: boolean;
  engine: boolean;
  installed: string[];
}

export interface VoskProgress {
  stage: string;
  done: number;
  total: number;
}

export interface VoicesProgress extends VoskProgress {
  id: string;
}

export type SettingsTarget = 'mic' | 'speech' | 'sound' | 'recording' | 'speech-lang';

/** Speaks with the system voice; answers once speech has started. */
export const systemSpeak = (text: string, device: string | null) => invoke<null>('tts', { text, device });
export const audioOutputs = () => invoke<AudioOutput[]>('audio_outputs');
export const openSettingsPane = (target: SettingsTarget) => invoke<null>('open_system_settings', { target });
export const speechListen = () => invoke<string>('speech_listen');
export const speechCancel = () => invoke<null>('speech_cancel');

export const voskStatus = () => invoke<VoskStatus>('vosk_status');
export const voskInstall = () => invoke<null>('vosk_install');
export const voskPreload = () => invoke<null>('vosk_preload');
export const voskRecognize = (wav: Uint8Array, grammar: string) => invoke<Recognition>('vosk_recognize', { wav: bytesArg(wav), grammar });
export const onVoskProgress = (handler: (p: VoskProgress) => void): Promise<Unlisten> => listen('vosk-progress', handler);

export const voicesStatus = () => invoke<VoicesStatus>('voices_status');
export const voicesInstall = (id: string) => invoke<null>('voices_install', { id });
export const voicesRemove = (id: string) => invoke<null>('voices_remove', { id });
export const voicesPreload = (id: string) => invoke<null>('voices_preload', { id });
export const onVoicesProgress = (handler: (p: VoicesProgress) => void): Promise<Unlisten> => listen('voices-progress', handler);

/** A WAV file spoken by a neural voice; the answer arrives as raw bytes. */
export async function voicesSpeak(id: string, text: string, speaker: number, speed: number): Promise<Uint8Array> {
  const answer = await invoke<unknown>('voices_speak', { id, text, speaker, speed });
  if (answer instanceof ArrayBuffer) return new Uint8Array(answer);
  if (answer instanceof Uint8Array) return answer;
  if (Array.isArray(answer)) return Uint8Array.from(answer as number[]);
  throw 'AUDIO';
}

/** The installed applications, for the recogniser's grammar. */
export const listApps = () => invoke<{ name: string; id: string }[]>('list_apps');
