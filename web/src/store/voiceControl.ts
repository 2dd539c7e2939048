// The microphone button and the voice shortcut hand spoken orders to
// whatever listens in this window; until something does, they do nothing.

export interface VoiceControl {
  /** Starts listening for one spoken order. */
  start(): void;
  /** Stops listening without running anything. */
  cancel(): void;
  /** The name of the microphone in use, as shown while listening. */
  micName(): string;
  /** Reports the microphone level (0 to 1) until the answered function is called. */
  levelMeter(onLevel: (level: number) => void): () => void;
}

let control: VoiceControl | null = null;

export function setVoiceControl(next: VoiceControl | null): void {
  control = next;
}

export function voiceControl(): VoiceControl | null {
  return control;
}
