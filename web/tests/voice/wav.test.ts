import { describe, expect, it } from 'vitest';
import { encodeWav16k } from '../../src/voice/wav';

const text = (bytes: Uint8Array, at: number, n: number) => String.fromCharCode(...bytes.subarray(at, at + n));

describe('encodeWav16k', () => {
  it('makes 3 s at 48 kHz a 16 kHz WAV of 48,000 samples with a PCM header', () => {
    const blocks = Array.from({ length: 36 }, () => new Float32Array(4000).fill(0.5));
    const wav = encodeWav16k(blocks, 48000, 16000);
    expect(wav.length).toBe(96_044);
    const view = new DataView(wav.buffer);
    expect(text(wav, 0, 4)).toBe('RIFF');
    expect(view.getUint32(4, true)).toBe(36 + 96_000);
    expect(text(wav, 8, 8)).toBe('WAVEfmt ');
    expect([view.getUint32(16, true), view.getUint16(20, true), view.getUint16(22, true)]).toEqual([16, 1, 1]);
    expect([view.getUint32(24, true), view.getUint32(28, true)]).toEqual([16000, 32000]);
    expect([view.getUint16(32, true), view.getUint16(34, true)]).toEqual([2, 16]);
    expect(text(wav, 36, 4)).toBe('data');
    expect(view.getUint32(40, true)).toBe(96_000);
    expect(view.getInt16(44, true)).toBe(Math.round(0.5 * 32767));
  });

  it('averages each output sample over its input samples across block edges, and clamps', () => {
    // 3 to 1: the means of [0.3, 0.6, 0.9], [1.5, 2, 2.5] and [-3, -3, -3].
    const wav = encodeWav16k([new Float32Array([0.3, 0.6]), new Float32Array([0.9, 1.5, 2, 2.5, -3, -3, -3, 0.1])], 48000);
    const view = new DataView(wav.buffer);
    expect(wav.length).toBe(44 + 3 * 2);
    expect([0, 1, 2].map((i) => view.getInt16(44 + 2 * i, true))).toEqual([Math.round(0.6 * 32767), 32767, -32768]);
  });

  it('handles rates that do not divide evenly and empty recordings', () => {
    const wav = encodeWav16k([new Float32Array(44100)], 44100);
    expect(wav.length).toBe(44 + 16000 * 2);
    expect(encodeWav16k([], 48000).length).toBe(44);
    // Below 16 kHz an output sample repeats the input sample it falls on.
    const up = new DataView(encodeWav16k([new Float32Array([0.25, -0.25])], 8000).buffer);
    expect([0, 1, 2, 3].map((i) => up.getInt16(44 + 2 * i, true))).toEqual([8192, 8192, -8192, -8192]);
  });
});
