// Calendar dates named in folded text: "manana", "el viernes", "el 5 de marzo",
// "dentro de 3 dias", "a fin de mes". Each reader takes its phrase out of the text.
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
const weekdays = weekdayWords.join('|');
const months = monthWords.join('|');

// Words that only lead into a date ("para el viernes", "antes del 15", "la reunion de manana")
// go out with it, so that the title keeps no loose end.
const leadIn = `(?:(?:para|antes|hasta|desde|a partir|en) )?(?:d?el |de )?`;
const dayWordRes: [() => RegExp, number][] = [
  [re(`${B0}${leadIn}pasado manana${B1}`), 2],
  [re(`${B0}${leadIn}esta\\s+manana${B1}`), 0],
  [re(`${B0}${leadIn}manana${B1}`), 1],
  [re(`${B0}${leadIn}(?:hoy|esta tarde|esta noche)${B1}`), 0],
];
const weekdayLead = `(?:proximo |este )?`;
const nextWeek = `(?:la semana que viene|la proxima semana|la semana proxima)`;
const weekdayNextWeekRe = re(`${B0}${leadIn}${weekdayLead}(${weekdays}) de ${nextWeek}${B1}`);
const weekdayRe = re(`${B0}${leadIn}${weekdayLead}(${weekdays})(?: (?:que viene|proximo))?${B1}`);
const nextWeekRe = re(`${B0}${leadIn}${nextWeek}${B1}`);
const weekendRe = re(`${B0}${leadIn}(?:este )?(?:fin de semana|finde)(?: que viene| proximo)?${B1}`);
const ordinal = `(?:ro|º|°)?(?![\\p{L}\\p{N}]|[:.,]\\d)`;
// "el martes 24": the day number says which Tuesday.
const weekdayBeforeDayRe = re(
  `${B0}(?:d?el )?${weekdayLead}(?:${weekdays}) (?=\\d{1,2}(?:/\\d|${ordinal}(?!\\s*(?:hs|h|horas|am|pm)${B1})))`,
);
// "el 20/3", "el 5 de abril", "5 de abril", "el primero de mayo", "el 15".
const dayRe = re(
  `${B0}${leadIn}(?:d?el (\\d{1,2})/(\\d{1,2})(?:/(\\d{4}|\\d{2}))?(?![\\p{L}\\p{N}/])|` +
    `d?el (\\d{1,2})${ordinal}(?:\\s+de\\s+(${months})${B1})?|` +
    `(\\d{1,2})${ordinal}\\s+de\\s+(${months})${B1}|(?:d?el )?primero de (${months})${B1})`,
);
const fromTodayRe = re(`${B0}(?:en|dentro de|(?:de )?aca a) (\\d{1,3}|un|una) (dias?|semanas?|mes|meses)${B1}`);
const monthEndRe = re(`${B0}(?:(?:a|para|hasta|antes de) )?(?:el )?(?:fin|fines|finales) de(?:l)? mes${B1}`);
const repeatsRe = re(
  `${B0}(?:(?:todos los|todas las|cada) (?:dias?|semanas?|mes|meses|anos?|mananas?|tardes?|noches?|${weekdays}|\\d{1,2})|` +
    `a diario|diariamente|semanalmente|mensualmente)${B1}`,
);

type Taken = { match: RegExpExecArray; text: string } | null;

/** Finds the first match and cuts it out of the text. */
export function take(text: string, pattern: RegExp): Taken {
  const match = pattern.exec(text);
  if (!match) return null;
  return { match, text: text.slice(0, match.index) + ' ' + text.slice(match.index + match[0].length) };
}

const daysIn = (year: number, month: number) => new Date(Date.UTC(year, month + 1, 0)).getUTCDate();

/** Day D of a month (0-based, may pass 11) of a year; null when the month has no such day. */
function calendarDate(year: number, month: number, day: number): string | null {
  const y = year + Math.floor(month / 12);
  const m = month % 12;
  if (day < 1 || day > daysIn(y, m)) return null;
  return `${String(y).padStart(4, '0')}-${pad(m + 1)}-${pad(day)}`;
}

/** The same day a number of months later, kept within the shorter month ("31 de enero" + 1 = 28 or 29 de febrero). */
function addMonths(now: Date, months: number): string {
  const month = now.getMonth() + months;
  const y = now.getFullYear() + Math.floor(month / 12);
  const m = month % 12;
  return calendarDate(y, m, Math.min(now.getDate(), daysIn(y, m)))!;
}

/** "el 5", "el 5 de marzo", "el 20/3", "el primero de mayo": the next such day that exists. */
function dayOfMonth(match: RegExpExecArray, today: string, now: Date): string | null {
  const [, numDay, numMonth, numYear, day, dayMonth, bareDay, bareMonth, firstMonth] = match;
  const d = Number(numDay ?? day ?? bareDay ?? 1);
  const monthWord = dayMonth ?? bareMonth ?? firstMonth;
  const month = numMonth ? Number(numMonth) - 1 : monthWord ? monthWords.indexOf(monthWord as (typeof monthWords)[number]) : -1;
  const year = now.getFullYear();
  if (month < 0 && numMonth) return null;
  if (numYear) {
    const y = Number(numYear) + (numYear.length === 2 ? 2000 : 0);
    return month <= 11 ? calendarDate(y, month, d) : null;
  }
  if (month > 11) return null;
  if (month >= 0) {
    const due = calendarDate(year, month, d);
    if (!due) return null;
    return due < today ? calendarDate(year + 1, month, d) : due;
  }
  // Without a month: this month's day D, else the first month ahead that has it.
  for (let ahead = 0; ahead < 3; ahead++) {
    const due = calendarDate(year, now.getMonth() + ahead, d);
    if (due && due >= today) return due;
  }
  return null;
}

const hasDigit = /\d/;
const hasWeekday = (text: string) => weekdayWords.some((w) => text.includes(w));

// Each reader first looks for a word it needs, so that most sentences skip most patterns.
export function readDate(text: string, today: string, now: Date): DateRead | null {
  const result = (due: string, taken: NonNullable<Taken>) => ({ due, text: taken.text, word: taken.match[0].trim() });
  if (text.includes('manana') || text.includes('hoy') || text.includes('esta ')) {
    for (const [pattern, days] of dayWordRes) {
      const taken = take(text, pattern());
      if (taken) return result(addDays(today, days), taken);
    }
  }
  const digits = hasDigit.test(text);
  const weekdays = hasWeekday(text);
  const week = text.includes('semana');
  const mondayAhead = () => addDays(today, 7 - weekdayIndex(now));
  const inNextWeek = weekdays && week ? take(text, weekdayNextWeekRe()) : null;
  if (inNextWeek) {
    const index = weekdayWords.indexOf(inNextWeek.match[1] as (typeof weekdayWords)[number]);
    return result(addDays(mondayAhead(), index), inNextWeek);
  }
  const dated = weekdays && digits ? text.replace(weekdayBeforeDayRe(), 'el ') : text;
  const weekdayDay = dated !== text ? take(dated, dayRe()) : null;
  const weekdayDue = weekdayDay && dayOfMonth(weekdayDay.match, today, now);
  if (weekdayDay && weekdayDue) return result(weekdayDue, weekdayDay);
  const weekday = weekdays ? take(text, weekdayRe()) : null;
  if (weekday) {
    const index = weekdayWords.indexOf(weekday.match[1] as (typeof weekdayWords)[number]);
    const offset = (index - weekdayIndex(now) + 7) % 7 || 7;
    return result(addDays(today, offset), weekday);
  }
  const nextWeek = week ? take(text, nextWeekRe()) : null;
  if (nextWeek) return result(mondayAhead(), nextWeek);
  const weekend = text.includes('fin') ? take(text, weekendRe()) : null;
  if (weekend) return result(addDays(today, Math.max(0, 5 - weekdayIndex(now))), weekend);
  const fromToday = text.includes('dia') || week || text.includes('mes') ? take(text, fromTodayRe()) : null;
  if (fromToday) {
    const [, amount, unit] = fromToday.match;
    const n = amount === 'un' || amount === 'una' ? 1 : Number(amount);
    if (unit!.startsWith('dia')) return result(addDays(today, n), fromToday);
    if (unit!.startsWith('semana')) return result(addDays(today, 7 * n), fromToday);
    return result(addMonths(now, n), fromToday);
  }
  const day = digits || text.includes('primero') ? take(text, dayRe()) : null;
  const dayDue = day && dayOfMonth(day.match, today, now);
  if (day && dayDue) return result(dayDue, day);
  const monthEnd = text.includes(' mes') ? take(text, monthEndRe()) : null;
  if (monthEnd) return result(calendarDate(now.getFullYear(), now.getMonth(), daysIn(now.getFullYear(), now.getMonth()))!, monthEnd);
  return null;
}

const unreadDayRe = re(`${B0}d?el \\d{1,2}(?:ro|º|°|/\\d{1,2})?${B1}|${B0}\\d{1,2} de (?:${months})${B1}`);
const vagueTimeRe = re(
  `${B0}(?:en un rat(?:o|ito)|al rat(?:o|ito)|mas tard(?:e|ecita)|\\d+ (?:minutos?|min|horas?|hs|dias?) (?:antes|despues))${B1}`,
);

/**
 * Whether text still names a moment that could not be read: a day the month lacks
 * ("el 32", "el 30 de febrero") or no moment at all ("en un rato", "mas tarde").
 */
export function unreadDate(text: string): boolean {
  return (hasDigit.test(text) && unreadDayRe().test(text)) || (/rat|tard|antes|despues/.test(text) && vagueTimeRe().test(text));
}

/** Whether text asks for something again and again ("todos los lunes", "cada mes"), which one date cannot hold. */
export function repeats(text: string): boolean {
  return /cada|todos|todas|diari|mente/.test(text) && repeatsRe().test(text);
}
