// Typed wrappers of the offline speech commands: the recogniser and the
// neural voices. They reject outside the desktop host, like `invoke`.
import { invoke, listen, type Unlisten } from './host';
import { bytesArg } from './native';

export interface VoskStatus {
  installed: boolean;
  supported: boolean;
}

export interface Recognition {
  /** The words recognised without a grammar. */
  free: string;
  /** The words recognised with the grammar; empty without one or when that pass failed. */
  orders: string;
}

export interface VoskProgress {
  stage: string;
  done: number;
  total: number;
}

export interface VoicesStatus {
  supported: boolean;
  engine: boolean;
  installed: string[];
}

export interface VoicesProgress {
  id: string;
  stage: string;
  done: number;
  total: number;
}

export const voskStatus = () => invoke<VoskStatus>('vosk_status');
export const voskInstall = () => invoke<null>('vosk_install');
export const voskPreload = () => invoke<null>('vosk_preload');
/** `grammar` is the JSON text of the allowed words and phrases. */
export const voskRecognize = (wav: Uint8Array, grammar?: string | null) =>
  invoke<Recognition>('vosk_recognize', { wav: bytesArg(wav), grammar: grammar ?? null });
export const onVoskProgress = (handler: (progress: VoskProgress) => void): Promise<Unlisten> =>
  listen<VoskProgress>('vosk-progress', handler);

export const voicesStatus = () => invoke<VoicesStatus>('voices_status');
export const voicesInstall = (id: string) => invoke<null>('voices_install', { id });
export const voicesRemove = (id: string) => invoke<null>('voices_remove', { id });
export const voicesPreload = (id: string) => invoke<null>('voices_preload', { id });
/** A WAV file (16-bit mono PCM) of `text` in the voice `id`. */
export const voicesSpeak = (id: string, text: string, speaker?: number | null, speed?: number | null) =>
  invoke<Uint8Array>('voices_speak', { id, text, speaker: speaker ?? null, speed: speed ?? null });
export const onVoicesProgress = (handler: (progress: VoicesProgress) => void): Promise<Unlisten> =>
  listen<VoicesProgress>('voices-progress', handler);
