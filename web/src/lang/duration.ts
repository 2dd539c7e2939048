// Durations read from folded text: "media hora", "25 minutos", "1 hora 30 minutos".
import { B0, B1, maxMinutes, numberPattern, numberValue } from './words';
import { lazyPattern } from './lazyPattern';

export interface DurationResult {
  minutes: number;
  rest: string;
}

const hourUnit = `(?:horas|hora|hs|h)${B1}`;
const minuteUnit = `(?:minutos|minuto|mins|min|m)${B1}`;
const secondUnit = `(?:segundos|segundo|segs|seg|s)${B1}`;

const ninetyRe = lazyPattern(`${B0}(?:(?:una|1) )?hora y media${B1}`, 'u');
const halfRe = lazyPattern(`${B0}media hora${B1}`, 'u');
const quarterRe = lazyPattern(`${B0}un cuarto de hora${B1}`, 'u');
const amountRe = lazyPattern(`(${numberPattern})\\s*(?:(${hourUnit})|(${minuteUnit})|(${secondUnit}))`, 'uy');
// What may follow an amount: "y media" / "y cuarto" after hours and "y medio" after minutes count
// ("2 horas y media" is 150 minutes, not 120 with the half left over), or more minutes.
const hourFractionRe = lazyPattern(`\\s*y\\s+(media|cuarto)${B1}`, 'uy');
const minuteFractionRe = lazyPattern(`\\s*y\\s+medio${B1}`, 'uy');
const extraMinutesRe = lazyPattern(`\\s*(?:y\\s*)?(${numberPattern})\\s*${minuteUnit}`, 'uy');

/** The amount of time that starts at `at`, and where it ends. */
export function readAmount(
  text: string,
  at: number,
  allowSeconds: boolean,
): { minutes: number; end: number } | null {
  const amount = amountRe();
  amount.lastIndex = at;
  const m = amount.exec(text);
  if (!m) return null;
  const value = numberValue(m[1]!);
  if (value === null) return null;
  if (m[4] && !allowSeconds) return null;
  let minutes = m[2] ? value * 60 : m[3] ? value : value / 60;
  let end = at + m[0].length;
  const fractionRe = m[2] ? hourFractionRe() : m[3] ? minuteFractionRe() : null;
  if (fractionRe) fractionRe.lastIndex = end;
  const fraction = fractionRe?.exec(text);
  if (fraction) {
    minutes += m[3] ? 0.5 : fraction[1] === 'media' ? 30 : 15;
    end += fraction[0].length;
  } else {
    const extraRe = extraMinutesRe();
    extraRe.lastIndex = end;
    const extra = extraRe.exec(text);
    const extraValue = extra ? numberValue(extra[1]!) : null;
    if (extra && extraValue !== null) {
      minutes += extraValue;
      end += extra[0].length;
    }
  }
  return { minutes, end };
}

const amountStartRe = lazyPattern(numberPattern, 'gu');

/** The first amount of time in text, with its position. */
function findAmount(
  text: string,
  allowSeconds: boolean,
): { minutes: number; start: number; end: number } | null {
  const starts = amountStartRe();
  starts.lastIndex = 0;
  for (let m = starts.exec(text); m; m = starts.exec(text)) {
    const found = readAmount(text, m.index, allowSeconds);
    if (found) return { ...found, start: m.index };
  }
  return null;
}

function cut(text: string, start: number, end: number): string {
  return text.slice(0, start) + ' ' + text.slice(end);
}

export function parseDuration(text: string): DurationResult | null {
  for (const [re, minutes] of [[ninetyRe(), 90], [halfRe(), 30], [quarterRe(), 15]] as const) {
    const m = re.exec(text);
    if (m) return { minutes, rest: cut(text, m.index, m.index + m[0].length) };
  }
  const found = findAmount(text, true);
  // More than a year is not a duration anyone sets.
  if (!found || found.minutes > maxMinutes) return null;
  const minutes = Math.max(0.1, Math.round(found.minutes * 10) / 10);
  return { minutes, rest: cut(text, found.start, found.end) };
}
