// A stand-in for the Web Audio API that records what a tone schedules.
export interface Note {
  type: string;
  freq: number;
  start: number;
  stop: number;
  gain: [string, number, number][];
}

export class FakeAudioContext {
  static last: FakeAudioContext | null = null;
  currentTime = 10;
  state = 'running';
  destination = {} as AudioNode;
  notes: Note[] = [];
  sinks: string[] = [];
  resumed = 0;
  constructor() {
    FakeAudioContext.last = this;
  }
  resume() {
    this.resumed++;
    this.state = 'running';
    return Promise.resolve();
  }
  setSinkId(id: string) {
    this.sinks.push(id);
    return Promise.reject(new Error('no such device'));
  }
  createGain() {
    const log: [string, number, number][] = [];
    const rec = (name: string) => (v: number, t: number) => void log.push([name, v, t]);
    return {
      gain: { setValueAtTime: rec('set'), linearRampToValueAtTime: rec('linear'), exponentialRampToValueAtTime: rec('exp') },
      connect: () => {},
      log,
    } as unknown as GainNode;
  }
  createOscillator() {
    const note: Note = { type: '', freq: 0, start: -1, stop: -1, gain: [] };
    const ctx = this;
    return {
      set type(t: string) {
        note.type = t;
      },
      frequency: {
        set value(f: number) {
          note.freq = f;
        },
      },
      connect(gain: { log: Note['gain'] }) {
        note.gain = gain.log;
        return gain;
      },
      start(t: number) {
        note.start = t;
        ctx.notes.push(note);
      },
      stop(t: number) {
        note.stop = t;
      },
    } as unknown as OscillatorNode;
  }
}
