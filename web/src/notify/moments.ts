// A due date and a time of day as a moment, built from calendar fields so it
// is right on days when the clocks change.
const DAY = /^(\d{4})-(\d{2})-(\d{2})$/;
const TIME = /^(\d{1,2}):(\d{2})$/;

/** The moment of `day` at `time`, `before` minutes earlier; null when either text is unusable. */
export function momentOf(day: unknown, time: unknown, before = 0): number | null {
  const d = typeof day === 'string' ? DAY.exec(day) : null;
  const t = typeof time === 'string' ? TIME.exec(time) : null;
  if (!d || !t) return null;
  const whole = Math.floor(before / 1440);
  const at = new Date(Number(d[1]), Number(d[2]) - 1, Number(d[3]) - whole, Number(t[1]), Number(t[2]) - (before - whole * 1440));
  return at.getTime();
}
