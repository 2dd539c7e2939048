// The base colour of the panel glass: a tone from 0 to 100 moves between
// three anchors, darker to lighter.

type Rgb = readonly [number, number, number];

const DARK: readonly Rgb[] = [[6, 4, 14], [20, 18, 28], [62, 56, 80]];
const LIGHT: readonly Rgb[] = [[206, 202, 222], [250, 249, 253], [255, 255, 255]];

export function colorTone(dark: boolean, tone = 50): string {
  const value = Number.isFinite(tone) ? tone : 50;
  const t = Math.min(100, Math.max(0, value)) / 100;
  const [a, b, c] = dark ? DARK : LIGHT;
  const [from, to, k] = t < 0.5 ? [a!, b!, 2 * t] : [b!, c!, 2 * t - 1];
  return from.map((x, i) => Math.round(x + (to[i]! - x) * k)).join(', ');
}
