// Recorded sound as the recognisers take it: 16 kHz mono 16-bit PCM WAV.

export const WAV_RATE = 16000;
const HEADER = 44;

function ascii(view: DataView, at: number, text: string): void {
  for (let i = 0; i < text.length; i++) view.setUint8(at + i, text.charCodeAt(i));
}

/** Joins the recorded blocks, averages them down to `outRate` and writes the WAV file. */
export function encodeWav16k(chunks: readonly Float32Array[], inRate: number, outRate = WAV_RATE): Uint8Array {
  const total = chunks.reduce((n, c) => n + c.length, 0);
  const input = new Float32Array(total);
  let at = 0;
  for (const c of chunks) {
    input.set(c, at);
    at += c.length;
  }
  const ratio = inRate / outRate;
  const length = ratio > 0 ? Math.floor(total / ratio) : 0;
  const bytes = new Uint8Array(HEADER + length * 2);
  const view = new DataView(bytes.buffer);
  for (let h = 0; h < length; h++) {
    const from = Math.floor(h * ratio);
    const to = Math.min(total, Math.floor((h + 1) * ratio));
    let sample: number;
    if (to > from) {
      let sum = 0;
      for (let i = from; i < to; i++) sum += input[i];
      sample = sum / (to - from);
    } else {
      sample = input[from] ?? 0;
    }
    const value = Math.max(-32768, Math.min(32767, Math.round(sample * 32767)));
    view.setInt16(HEADER + h * 2, value, true);
  }
  const data = length * 2;
  ascii(view, 0, 'RIFF');
  view.setUint32(4, 36 + data, true);
  ascii(view, 8, 'WAVE');
  ascii(view, 12, 'fmt ');
  view.setUint32(16, 16, true);
  view.setUint16(20, 1, true);
  view.setUint16(22, 1, true);
  view.setUint32(24, outRate, true);
  view.setUint32(28, outRate * 2, true);
  view.setUint16(32, 2, true);
  view.setUint16(34, 16, true);
  ascii(view, 36, 'data');
  view.setUint32(40, data, true);
  return bytes;
}
