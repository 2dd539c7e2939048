// Typed wrappers of the sound commands: the system voice, the audio outputs,
// the settings panels, the platform recogniser, and the offline recogniser and
// neural voices. Callers check `isDesktopHost` first; a failure rejects with
// the command's error text.
import { bytesArg } from './native';
import { call, COMMANDS, listen, NATIVE_EVENTS } from './commands';
import type { Unlisten } from './host';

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

/** What the system recogniser reports about itself; null where it cannot tell. */
export interface SpeechStatus {
  online: boolean | null;
  spanish: boolean | null;
}

export type SettingsTarget = 'mic' | 'speech' | 'sound' | 'recording' | 'speech-lang';

/** Speaks with the system voice; answers once speech has started. */
export const systemSpeak = (text: string, device: string | null) => call(COMMANDS.tts, { text, device });
export const audioOutputs = () => call(COMMANDS.audioOutputs);
export const openSettingsPane = (target: SettingsTarget) => call(COMMANDS.openSystemSettings, { target });
export const speechListen = () => call(COMMANDS.speechListen);
export const speechCancel = () => call(COMMANDS.speechCancel);

export const voskStatus = () => call(COMMANDS.voskStatus);
export const voskInstall = () => call(COMMANDS.voskInstall);
export const voskPreload = () => call(COMMANDS.voskPreload);
export const voskRecognize = (wav: Uint8Array, grammar: string) => call(COMMANDS.voskRecognize, { wav: bytesArg(wav), grammar });
export const onVoskProgress = (handler: (p: VoskProgress) => void): Promise<Unlisten> => listen(NATIVE_EVENTS.voskProgress, handler);

export const voicesStatus = () => call(COMMANDS.voicesStatus);
export const voicesInstall = (id: string) => call(COMMANDS.voicesInstall, { id });
export const voicesRemove = (id: string) => call(COMMANDS.voicesRemove, { id });
export const voicesPreload = (id: string) => call(COMMANDS.voicesPreload, { id });
export const onVoicesProgress = (handler: (p: VoicesProgress) => void): Promise<Unlisten> => listen(NATIVE_EVENTS.voicesProgress, handler);

/** A WAV file spoken by a neural voice; the answer arrives as raw bytes. */
export async function voicesSpeak(id: string, text: string, speaker: number, speed: number): Promise<Uint8Array> {
  const answer = await call(COMMANDS.voicesSpeak, { id, text, speaker, speed });
  if (answer instanceof ArrayBuffer) return new Uint8Array(answer);
  if (answer instanceof Uint8Array) return answer;
  if (Array.isArray(answer)) return Uint8Array.from(answer as number[]);
  throw 'AUDIO';
}
