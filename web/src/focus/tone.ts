// Short sine chords for the ends of blocks and timers, notices and finished
// tasks, played on the output device chosen in the settings.
import { appStore } from '../store/appStore';

/** The part of an AudioContext the tones use. */
export interface ToneContext {
  readonly currentTime: number;
  readonly state: string;
  readonly destination: AudioNode;
  resume(): Promise<void>;
  createOscillator(): OscillatorNode;
  createGain(): GainNode;
  setSinkId?(id: string): Promise<void>;
}

export type ToneKind = 'fin' | 'aviso' | (string & {});

const FIN_CHORD = [784, 988, 1319];
const NOTICE_CHORD = [880, 1175];
const LEAD = 0.02;
const STEP = 0.16;
const PEAK = 0.18;
const RISE = 0.02;
const FADE = 0.5;
const LENGTH = 0.55;

function defaultContext(): ToneContext | null {
  const w = globalThis as unknown as { AudioContext?: new () => ToneContext; webkitAudioContext?: new () => ToneContext };
  const Ctor = w.AudioContext ?? w.webkitAudioContext;
  return Ctor ? new Ctor() : null;
}

/** Runs a call whose failure, thrown or rejected, does not matter. */
function quietly(call: () => Promise<void> | undefined): void {
  try {
    call()?.catch(() => {});
  } catch {
    // ignored
  }
}

/** A player that makes one context on first use and keeps it. */
export function createTonePlayer(
  makeContext: () => ToneContext | null = defaultContext,
  chosenOutput: () => string = () => appStore.getState().settings.voice?.output ?? '',
): (kind?: ToneKind) => void {
  let ctx: ToneContext | null = null;
  let applied = '';
  return (kind = 'aviso') => {
    try {
      const c = (ctx ??= makeContext());
      if (!c) return;
      const output = chosenOutput();
      if (output !== applied && typeof c.setSinkId === 'function') {
        applied = output;
        quietly(() => c.setSinkId!(output));
      }
      if (c.state === 'suspended') quietly(() => c.resume());
      const t0 = c.currentTime + LEAD;
      (kind === 'fin' ? FIN_CHORD : NOTICE_CHORD).forEach((freq, i) => {
        const start = t0 + STEP * i;
        const osc = c.createOscillator();
        const gain = c.createGain();
        osc.type = 'sine';
        osc.frequency.value = freq;
        gain.gain.setValueAtTime(0, start);
        gain.gain.linearRampToValueAtTime(PEAK, start + RISE);
        gain.gain.exponentialRampToValueAtTime(0.001, start + FADE);
        osc.connect(gain);
        gain.connect(c.destination);
        osc.start(start);
        osc.stop(start + LENGTH);
      });
    } catch {
      // No audio on this machine: the notice still shows.
    }
  };
}

/** Plays a tone: "fin" for a finished block or task, anything else a notice. Callers check `settings.notif.sound`. */
export const playTone = createTonePlayer();
