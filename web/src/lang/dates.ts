// Calendar dates named in folded text: "pasado manana", "manana", "hoy", "el viernes",
// "el 5 de marzo". Each reader takes its phrase out of the text.
import { addDays, weekdayIndex } from '../model/dates';
import { B0, B1, monthWords, weekdayWords } from './words';
import { lazyPattern } from './lazyPattern';

export interface DateRead {
  due: string;
  /** The text with the phrase taken out. */
  text: string;
  /** The phrase as matched, trimmed. */
  word: string;
}

const pad = (n: number) => String(n).padStart(2, '0');
const re = (source: string) => lazyPattern(source, 'u');

const dayWordRes: [() => RegExp, number][] = [
  [re(`${B0}pasado manana${B1}`), 2],
  [re(`${B0}esta\\s+manana${B1}`), 0],
  [re(`${B0}manana${B1}`), 1],
  [re(`${B0}(?:hoy|esta tarde|esta noche)${B1}`), 0],
];
const weekdayRe = re(`${B0}(?:el proximo |el |este |proximo )?(${weekdayWords.join('|')})${B1}`);
// "el 5", "el 5 de marzo"; a clock time ("el 9:30") is not a day.
const dayRe = re(`${B0}el (\\d{1,2})(?![\\p{L}\\p{N}]|[:.,]\\d)(?:\\s+de\\s+(${monthWords.join('|')})${B1})?`);

type Taken = { match: RegExpExecArray; text: string } | null;

/** Finds the first match and cuts it out of the text. */
export function take(text: string, pattern: RegExp): Taken {
  const match = pattern.exec(text);
  if (!match) return null;
  return { match, text: text.slice(0, match.index) + ' ' + text.slice(match.index + match[0].length) };
}

/** Day D of a month (0-based, may pass 11) of a year; a day the month lacks runs on into the next. */
function calendarDate(year: number, month: number, day: number): string {
  const y = year + Math.floor(month / 12);
  return addDays(`${String(y).padStart(4, '0')}-${pad((month % 12) + 1)}-01`, day - 1);
}

/** "el 5", "el 5 de marzo": this month's or the named month's day, moved ahead when it has passed. */
function dayOfMonth(day: number, monthWord: string | undefined, today: string, now: Date): string {
  const year = now.getFullYear();
  const named = monthWord ? monthWords.indexOf(monthWord as (typeof monthWords)[number]) : -1;
  const due = calendarDate(year, named >= 0 ? named : now.getMonth(), day);
  if (due >= today) return due;
  return named >= 0 ? calendarDate(year + 1, named, day) : calendarDate(year, now.getMonth() + 1, day);
}

// Each reader first looks for a word it needs, so that most sentences skip most patterns.
export function readDate(text: string, today: string, now: Date): DateRead | null {
  const result = (due: string, taken: NonNullable<Taken>) => ({ due, text: taken.text, word: taken.match[0].trim() });
  if (text.includes('manana') || text.includes('hoy') || text.includes('esta ')) {
    for (const [pattern, days] of dayWordRes) {
      const taken = take(text, pattern());
      if (taken) return result(addDays(today, days), taken);
    }
  }
  const weekday = weekdayWords.some((w) => text.includes(w)) ? take(text, weekdayRe()) : null;
  if (weekday) {
    const index = weekdayWords.indexOf(weekday.match[1] as (typeof weekdayWords)[number]);
    const offset = (index - weekdayIndex(now) + 7) % 7 || 7;
    return result(addDays(today, offset), weekday);
  }
  const day = /\d/.test(text) ? take(text, dayRe()) : null;
  if (day && Number(day.match[1]) >= 1) return result(dayOfMonth(Number(day.match[1]), day.match[2], today, now), day);
  return null;
}
