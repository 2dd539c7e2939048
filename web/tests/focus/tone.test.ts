import { describe, expect, it } from 'vitest';
import { createTonePlayer, type ToneContext } from '../../src/focus/tone';
import { FakeAudioContext } from './fakeAudio';

const close = (a: number[], b: number[]) => a.forEach((x, i) => expect(x).toBeCloseTo(b[i]!, 6));

describe('playTone', () => {
  it('"fin" is a three-note chord, each note a sine with its own envelope, 0.16 s apart', () => {
    const ctx = new FakeAudioContext();
    createTonePlayer(() => ctx as unknown as ToneContext, () => '')('fin');
    expect(ctx.notes.map((n) => [n.type, n.freq])).toEqual([['sine', 784], ['sine', 988], ['sine', 1319]]);
    close(ctx.notes.map((n) => n.start), [10.02, 10.18, 10.34]);
    close(ctx.notes.map((n) => n.stop - n.start), [0.55, 0.55, 0.55]);
    const g = ctx.notes[1]!.gain;
    expect(g.map(([k, v]) => [k, v])).toEqual([['set', 0], ['linear', 0.18], ['exp', 0.001]]);
    close(g.map(([, , t]) => t), [10.18, 10.2, 10.68]);
  });

  it('any other kind is the two-note notice; one context is kept and a suspended one resumed', () => {
    const ctx = new FakeAudioContext();
    let made = 0;
    const play = createTonePlayer(() => (made++, ctx as unknown as ToneContext), () => '');
    ctx.state = 'suspended';
    play();
    play('aviso');
    expect(made).toBe(1);
    expect(ctx.resumed).toBe(1);
    expect(ctx.notes.map((n) => n.freq)).toEqual([880, 1175, 880, 1175]);
  });

  it('applies the chosen output only when it changes, and a refused device does not stop the tone', () => {
    const ctx = new FakeAudioContext();
    let output = '';
    const play = createTonePlayer(() => ctx as unknown as ToneContext, () => output);
    play();
    output = 'usb-headset';
    play();
    play();
    expect(ctx.sinks).toEqual(['usb-headset']);
    expect(ctx.notes).toHaveLength(6);
  });

  it('no audio at all is ignored', () => {
    expect(() => createTonePlayer(() => null)()).not.toThrow();
    expect(() =>
      createTonePlayer(() => {
        throw new Error('no audio');
      })('fin'),
    ).not.toThrow();
  });
});
