// Dates and times read out of folded text: "pasado manana", "el viernes", "a las 9", "en 10 minutos".
import { nowDate } from '../lib/clock';
import { addDays, localDate } from '../model/dates';
import { readDate, take } from './dates';
import { readAmount } from './duration';
import { B0, B1, maxMinutes } from './words';
import { lazyPattern } from './lazyPattern';

export interface WhenResult {
  due: string | null;
  time: string;
  rest: string;
}

const pad = (n: number) => String(n).padStart(2, '0');
const re = (source: string, flags = 'u') => lazyPattern(source, flags);

const relativeLeadRe = re(`${B0}(?:en|dentro de)\\s+`, 'gu');
const ninetyRe = re(`una hora y media${B1}`, 'uy');
const halfRe = re(`media hora${B1}`, 'uy');
const morningRe = re(`${B0}(?:a|por|de) la manana${B1}`);
const explicitRe = re(
  `${B0}(?:a las|a la|para las|tipo|cerca de las)\\s+(\\d{1,2})(?:[:.](\\d{2}))?(?!\\d)` +
    `(?:\\s*(?:hs|h|horas)${B1})?(?:\\s*(am|pm|de la manana|de la tarde|de la noche)${B1})?`,
);
const amPmRe = re(`${B0}(\\d{1,2})(?:[:.](\\d{2}))?\\s*(am|pm)${B1}`);
const noonRe = re(`${B0}al mediodia${B1}`);
const afternoonRe = re(`${B0}(?:(?:a|por) la tarde|esta tarde)${B1}`);
const nightRe = re(`${B0}(?:(?:a|por) la noche|esta noche)${B1}`);
const leadWordRe = /^(?:que|de|para|a) /;

/** Part of the day that the sentence names besides a clock hour ("esta noche", "a la tarde"). */
type Period = 'tarde' | 'noche' | null;

function finish(text: string): string {
  return text.replace(/\s+/g, ' ').trimStart().replace(leadWordRe, '').trim();
}

function relative(text: string, now: Date): WhenResult | null {
  const leads = relativeLeadRe();
  leads.lastIndex = 0;
  for (let lead = leads.exec(text); lead; lead = leads.exec(text)) {
    const at = lead.index + lead[0].length;
    let minutes = 0;
    let end = -1;
    for (const [phrase, value] of [[ninetyRe(), 90], [halfRe(), 30]] as const) {
      phrase.lastIndex = at;
      const m = end < 0 ? phrase.exec(text) : null;
      if (m) [minutes, end] = [value, at + m[0].length];
    }
    if (end < 0) {
      const amount = readAmount(text, at, false);
      if (!amount || amount.minutes > maxMinutes) continue;
      [minutes, end] = [amount.minutes, amount.end];
    }
    const moment = new Date(now.getTime() + minutes * 60_000);
    return {
      due: localDate(moment),
      time: `${pad(moment.getHours())}:${pad(moment.getMinutes())}`,
      rest: finish(text.slice(0, lead.index) + ' ' + text.slice(end)),
    };
  }
  return null;
}

interface TimeRead {
  time: string | null;
  text: string;
  explicit: boolean;
  /** The hour falls after the midnight that ends the named day ("a las 12 de la noche"). */
  pastMidnight: boolean;
}

function readTime(text: string, morning: boolean, period: Period): TimeRead {
  const found = /\d/.test(text) ? (take(text, explicitRe()) ?? take(text, amPmRe())) : null;
  if (!found) return { time: null, text, explicit: false, pastMidnight: false };
  let hour = Number(found.match[1]);
  const minutes = Number(found.match[2] ?? 0);
  const suffix = found.match[3];
  let pastMidnight = false;
  if (suffix === 'de la noche' || (!suffix && period === 'noche')) {
    // The night runs past midnight: its 12 is 00:00 and 1 to 4 are the small hours,
    // not noon and the afternoon.
    if (hour <= 12) {
      pastMidnight = hour === 12 || hour <= 4;
      if (hour === 12) hour = 0;
      else if (hour > 4) hour += 12;
    }
  } else if ((suffix === 'pm' || suffix === 'de la tarde' || (!suffix && period === 'tarde')) && hour < 12) {
    hour += 12;
  } else if (suffix === 'am' && hour === 12) {
    hour = 0;
  }
  if (morning) {
    if (hour === 12) hour = 0;
  } else if (!suffix && !period && hour >= 1 && hour <= 7) {
    hour += 12;
  }
  const time = hour < 24 && minutes < 60 ? `${pad(hour)}:${pad(minutes)}` : null;
  return { time, text: found.text, explicit: true, pastMidnight: pastMidnight && time !== null };
}

export function parseWhen(folded: string, now: Date | number = nowDate()): WhenResult {
  const moment = typeof now === 'number' ? new Date(now) : now;
  let text = ` ${folded} `;
  const fromNow = relative(text, moment);
  if (fromNow) return fromNow;

  const today = localDate(moment);
  const morningTaken = text.includes('manana') ? take(text, morningRe()) : null;
  const morning = morningTaken !== null;
  if (morningTaken) text = morningTaken.text;

  let due: string | null = null;
  let dateWord = '';
  const date = readDate(text, today, moment);
  if (date) [due, text, dateWord] = [date.due, date.text, date.word];

  // The afternoon or the night said anywhere in the sentence also places a clock hour in it:
  // "esta noche a las 11" is 23:00 and "a las 8 a la noche" 20:00.
  let period: Period = dateWord === 'esta tarde' ? 'tarde' : dateWord === 'esta noche' ? 'noche' : null;
  const afternoon = text.includes('tarde') ? take(text, afternoonRe()) : null;
  const night = afternoon || !text.includes('noche') ? null : take(text, nightRe());
  if (afternoon || night) {
    text = (afternoon ?? night)!.text;
    period ??= afternoon ? 'tarde' : 'noche';
  }

  const read = readTime(text, morning, period);
  text = read.text;
  let time = read.time ?? '';
  if (!read.explicit) {
    const noon = text.includes('mediodia') ? take(text, noonRe()) : null;
    if (noon) [time, text] = ['12:00', noon.text];
    else if (morning) time = '09:00';
    else if (period === 'tarde') time = '15:00';
    else if (period === 'noche') time = '20:00';
  }
  if (read.pastMidnight && due) due = addDays(due, 1);

  if (time && !due) {
    const [h, m] = time.split(':').map(Number);
    const late = h! * 60 + m! <= moment.getHours() * 60 + moment.getMinutes();
    due = late ? addDays(today, 1) : today;
  }
  return { due, time, rest: finish(text) };
}
