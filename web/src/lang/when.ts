// Dates and times read out of folded text: "pasado manana", "el viernes", "a las 9", "en 10 minutos".
import { nowDate } from '../lib/clock';
import { addDays, localDate, weekdayIndex } from '../model/dates';
import { readAmount } from './duration';
import { B0, B1, maxMinutes, monthWords, weekdayWords } from './words';

export interface WhenResult {
  due: string | null;
  time: string;
  rest: string;
}

const pad = (n: number) => String(n).padStart(2, '0');
const re = (source: string, flags = 'u') => new RegExp(source, flags);

const relativeLeadRe = re(`${B0}(?:en|dentro de)\\s+`, 'gu');
const ninetyRe = re(`una hora y media${B1}`, 'uy');
const halfRe = re(`media hora${B1}`, 'uy');
const morningRe = re(`${B0}(?:a|por|de) la manana${B1}`);
const weekdayRe = re(`${B0}(?:el proximo |el |este |proximo )?(${weekdayWords.join('|')})${B1}`);
const dayRe = re(`${B0}el (\\d{1,2})(?![\\p{L}\\p{N}]|[:.,]\\d)(?:\\s+de\\s+(${monthWords.join('|')})${B1})?`);
const explicitRe = re(
  `${B0}(?:a las|a la|para las|tipo|cerca de las)\\s+(\\d{1,2})(?:[:.](\\d{2}))?(?!\\d)` +
    `(?:\\s*(?:hs|h|horas)${B1})?(?:\\s*(am|pm|de la manana|de la tarde|de la noche)${B1})?`,
);
const amPmRe = re(`${B0}(\\d{1,2})(?:[:.](\\d{2}))?\\s*(am|pm)${B1}`);
const noonRe = re(`${B0}al mediodia${B1}`);
const afternoonRe = re(`${B0}(?:(?:a|por) la tarde|esta tarde)${B1}`);
const nightRe = re(`${B0}(?:(?:a|por) la noche|esta noche)${B1}`);
const dayWordRes: [RegExp, number][] = [
  [re(`${B0}pasado manana${B1}`), 2],
  [re(`${B0}esta\\s+manana${B1}`), 0],
  [re(`${B0}manana${B1}`), 1],
  [re(`${B0}(?:hoy|esta tarde|esta noche)${B1}`), 0],
];
const leadWordRe = /^(?:que|de|para|a) /;

type Taken = { match: RegExpExecArray; text: string } | null;

/** Finds the first match and cuts it out of the text. */
function take(text: string, pattern: RegExp): Taken {
  const match = pattern.exec(text);
  if (!match) return null;
  return { match, text: text.slice(0, match.index) + ' ' + text.slice(match.index + match[0].length) };
}

function finish(text: string): string {
  return text.replace(/\s+/g, ' ').trimStart().replace(leadWordRe, '').trim();
}

function relative(text: string, now: Date): WhenResult | null {
  relativeLeadRe.lastIndex = 0;
  for (let lead = relativeLeadRe.exec(text); lead; lead = relativeLeadRe.exec(text)) {
    const at = lead.index + lead[0].length;
    let minutes = 0;
    let end = -1;
    for (const [phrase, value] of [[ninetyRe, 90], [halfRe, 30]] as const) {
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

/** Day D of a month (0-based, may pass 11) of a year, with overflow carried forward. */
function calendarDate(year: number, month: number, day: number): string {
  const y = year + Math.floor(month / 12);
  return addDays(`${String(y).padStart(4, '0')}-${pad((month % 12) + 1)}-01`, day - 1);
}

function readDate(text: string, today: string, now: Date): { due: string; text: string; word: string } | null {
  for (const [pattern, days] of dayWordRes) {
    const taken = take(text, pattern);
    if (taken) return { due: addDays(today, days), text: taken.text, word: taken.match[0] };
  }
  const weekday = take(text, weekdayRe);
  if (weekday) {
    const index = weekdayWords.indexOf(weekday.match[1] as (typeof weekdayWords)[number]);
    const offset = (index - weekdayIndex(now) + 7) % 7 || 7;
    return { due: addDays(today, offset), text: weekday.text, word: weekday.match[0] };
  }
  const day = dayRe.exec(text);
  if (day) {
    const d = Number(day[1]);
    if (d >= 1 && d <= 31) {
      const year = now.getFullYear();
      const named = day[2] ? monthWords.indexOf(day[2] as (typeof monthWords)[number]) : -1;
      let due = calendarDate(year, named >= 0 ? named : now.getMonth(), d);
      if (due < today) due = named >= 0 ? calendarDate(year + 1, named, d) : calendarDate(year, now.getMonth() + 1, d);
      const taken = take(text, dayRe)!;
      return { due, text: taken.text, word: day[0] };
    }
  }
  return null;
}

function readTime(text: string, morning: boolean): { time: string | null; text: string; explicit: boolean } {
  const found = take(text, explicitRe) ?? take(text, amPmRe);
  if (!found) return { time: null, text, explicit: false };
  let hour = Number(found.match[1]);
  const minutes = found.match[2] ? Number(found.match[2]) : 0;
  const suffix = found.match[3];
  if ((suffix === 'pm' || suffix === 'de la tarde' || suffix === 'de la noche') && hour < 12) hour += 12;
  else if (suffix === 'am' && hour === 12) hour = 0;
  if (morning) {
    if (hour === 12) hour = 0;
  } else if (!suffix && hour >= 1 && hour <= 7) {
    hour += 12;
  }
  const time = hour < 24 && minutes < 60 ? `${pad(hour)}:${pad(minutes)}` : null;
  return { time, text: found.text, explicit: true };
}

export function parseWhen(folded: string, now: Date | number = nowDate()): WhenResult {
  const moment = typeof now === 'number' ? new Date(now) : now;
  let text = ` ${folded} `;
  const fromNow = relative(text, moment);
  if (fromNow) return fromNow;

  const today = localDate(moment);
  const morningTaken = take(text, morningRe);
  const morning = morningTaken !== null;
  if (morningTaken) text = morningTaken.text;

  let due: string | null = null;
  let dateWord = '';
  const date = readDate(text, today, moment);
  if (date) [due, text, dateWord] = [date.due, date.text, date.word.trim()];

  const read = readTime(text, morning);
  text = read.text;
  let time = read.time ?? '';
  if (!read.explicit) {
    const noon = take(text, noonRe);
    if (noon) [time, text] = ['12:00', noon.text];
    else if (morning) time = '09:00';
    else {
      const afternoon = take(text, afternoonRe);
      const night = afternoon ? null : take(text, nightRe);
      if (afternoon || dateWord === 'esta tarde') [time, text] = ['15:00', afternoon?.text ?? text];
      else if (night || dateWord === 'esta noche') [time, text] = ['20:00', night?.text ?? text];
    }
  }

  if (time && !due) {
    const [h, m] = time.split(':').map(Number);
    const late = h! * 60 + m! <= moment.getHours() * 60 + moment.getMinutes();
    due = late ? addDays(today, 1) : today;
  }
  return { due, time, rest: finish(text) };
}
