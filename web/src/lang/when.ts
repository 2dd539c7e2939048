// Dates and times read out of folded text: "pasado manana", "el viernes", "a las 9", "en 10 minutos".
import { nowDate } from '../lib/clock';
import { addDays, localDate } from '../model/dates';
import { readDate, take } from './dates';
import { readAmount } from './duration';
import { B0, B1, infinitive, maxMinutes, weekdayWords } from './words';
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
// "temprano" is the morning only after a day ("manana temprano"); alone it may be anything.
const morningRe = re(
  `${B0}(?:(?:a|por|de) la manana(?: (?:bien )?temprano)?|(?:a )?primera hora(?: de la manana)?|(?<=(?:manana|hoy|${weekdayWords.join('|')}) )(?:bien )?temprano)${B1}`,
);
const explicitRe = re(
  `${B0}(?:a las|a la|para las|tipo(?: a)?(?: las)?|cerca de las|a eso de las|cuando sean las|antes de las|desde las)\\s+(\\d{1,2})(?:[:.](\\d{2}))?(?!\\d)` +
    `(?:\\s*(?:hs|h|horas)${B1})?(?:\\s*(am|pm|de la manana|de la tarde|del mediodia|de la noche|de la madrugada)${B1})?`,
);
const amPmRe = re(`${B0}(\\d{1,2})(?:[:.](\\d{2}))?\\s*(am|pm)${B1}`);
// A clock time without "a las": "10 hs", "18:30".
const bareClockRe = re(`${B0}(?:las )?(\\d{1,2})(?:(?:[:.](\\d{2}))?\\s*hs|:(\\d{2}))${B1}`);
// "las 6 sacar la basura": a clock hour without its "a", when what follows can only be the order
// ("las 2 pastillas" stays as it is).
const bareHourRe = re(
  `${B0}(?<!${B0}(?:a|para|tipo|de|hasta|desde|sean|entre|y) )las (\\d{1,2})(?=\\s+(?:que|para|hs|h|horas|am|pm|de la (?:manana|tarde|noche|madrugada)|del mediodia)${B1}|\\s+${infinitive})`,
);
const noonRe = re(`${B0}al mediodia${B1}`);
const afternoonRe = re(`${B0}(?:(?:a|por) la tarde|esta tarde)${B1}`);
const nightRe = re(`${B0}(?:(?:a|por) la noche|esta noche)${B1}`);
const leadWordRe = /^(?:que|de|para|a) /;

/** Part of the day that a clock hour belongs to, said with it or anywhere in the sentence. */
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
      if (!amount || amount.minutes <= 0 || amount.minutes > maxMinutes) continue;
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
  const digits = /\d/.test(text);
  const found = digits ? (take(text, explicitRe()) ?? take(text, amPmRe())) : null;
  const bare = found || !digits ? null : take(text, bareClockRe());
  if (!found && !bare) return { time: null, text, explicit: false, pastMidnight: false };
  const match = (found ?? bare)!.match;
  let hour = Number(match[1]);
  const minutes = Number(match[2] ?? (bare ? match[3] : undefined) ?? 0);
  const suffix = found ? match[3] : undefined;
  const night = suffix === 'de la noche' || (!suffix && period === 'noche');
  let pastMidnight = false;
  if (night && hour <= 12) {
    // The night runs past midnight: its 12 is 00:00 and 1 to 4 are the small hours.
    pastMidnight = hour === 12 || hour <= 4;
    if (hour === 12) hour = 0;
    else if (hour > 4) hour += 12;
  } else if ((suffix === 'pm' || suffix === 'de la tarde' || suffix === 'del mediodia' || (!suffix && period === 'tarde')) && hour < 12) {
    hour += 12;
  } else if ((suffix === 'am' || suffix === 'de la madrugada') && hour === 12) {
    hour = 0;
  }
  if (morning) {
    if (hour === 12) hour = 0;
  } else if (!suffix && !period && hour >= 1 && hour <= 7) {
    hour += 12;
  }
  const time = hour < 24 && minutes < 60 ? `${pad(hour)}:${pad(minutes)}` : null;
  return { time, text: (found ?? bare)!.text, explicit: true, pastMidnight: pastMidnight && time !== null };
}

export function parseWhen(folded: string, now: Date | number = nowDate()): WhenResult {
  const moment = typeof now === 'number' ? new Date(now) : now;
  let text = ` ${folded} `;
  const fromNow = relative(text, moment);
  if (fromNow) return fromNow;

  const today = localDate(moment);
  const morningTaken = /manana|primera|temprano/.test(text) ? take(text, morningRe()) : null;
  const morning = morningTaken !== null;
  if (morningTaken) text = morningTaken.text;

  let due: string | null = null;
  let dateWord = '';
  const date = readDate(text, today, moment);
  if (date) [due, text, dateWord] = [date.due, date.text, date.word];

  let period: Period = /esta tarde$/.test(dateWord) ? 'tarde' : /esta noche$/.test(dateWord) ? 'noche' : null;
  const afternoon = text.includes('tarde') ? take(text, afternoonRe()) : null;
  const night = afternoon || !text.includes('noche') ? null : take(text, nightRe());
  if (afternoon || night) {
    text = (afternoon ?? night)!.text;
    period ??= afternoon ? 'tarde' : 'noche';
  }

  if (text.includes('las ')) text = text.replace(bareHourRe(), 'a las $1');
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

/** Whether the clock time that `parseWhen` would read is one no clock shows ("a las 25", "a las 10:75"). */
export function unreadTime(folded: string): boolean {
  // Only an hour past 23 or minutes past 59 cannot be read.
  if (!/(?<!\d)(?:2[4-9]|[3-9]\d)(?!\d)|[:.][6-9]\d/.test(folded)) return false;
  const text = ` ${folded.includes('las ') ? folded.replace(bareHourRe(), 'a las $1') : folded} `;
  const match = explicitRe().exec(text) ?? amPmRe().exec(text) ?? bareClockRe().exec(text);
  if (!match) return false;
  const minutes = match[2] ?? (match[0].includes(':') ? match[3] : undefined);
  return Number(match[1]) > 23 || Number(minutes ?? 0) > 59;
}
