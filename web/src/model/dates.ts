// Calendar dates as local "YYYY-MM-DD" texts. Day arithmetic works on the
// calendar fields (through UTC, which has no daylight-saving shifts), never by
// adding milliseconds across days.
import { now, nowDate } from '../lib/clock';

const DAY_MS = 86_400_000;
const pad = (n: number) => String(n).padStart(2, '0');

function fields(text: string): [number, number, number] {
  const [y, m, d] = text.split('-').map(Number);
  return [y!, m!, d!];
}

function fromUtc(t: number): string {
  const d = new Date(t);
  return `${String(d.getUTCFullYear()).padStart(4, '0')}-${pad(d.getUTCMonth() + 1)}-${pad(d.getUTCDate())}`;
}

/** Days since the epoch of a date text, counted on the calendar. */
function dayNumber(text: string): number {
  const [y, m, d] = fields(text);
  return Date.UTC(y, m - 1, d) / DAY_MS;
}

export function localDate(date: Date = nowDate()): string {
  return `${String(date.getFullYear()).padStart(4, '0')}-${pad(date.getMonth() + 1)}-${pad(date.getDate())}`;
}

/** The local midnight of a date text (the first moment of that day where midnight is skipped). */
export function parseLocalDate(text: string): Date {
  const [y, m, d] = fields(text);
  return new Date(y, m - 1, d);
}

/**
 * The moment a date text reaches a "HH:MM" clock time, built from the calendar
 * fields so that a day with a daylight-saving change still gets its own time.
 */
export function atLocalTime(day: string, time: string): number {
  const [y, m, d] = fields(day);
  const [h, min] = time.split(':').map(Number);
  return new Date(y, m - 1, d, h!, min!).getTime();
}

export function addDays(text: string, n: number): string {
  const [y, m, d] = fields(text);
  return fromUtc(Date.UTC(y, m - 1, d + n));
}

export function daysFromToday(text: string | null | undefined): number | null {
  if (!text) return null;
  return Math.round(dayNumber(text) - dayNumber(localDate()));
}

const labelFormat = new Intl.DateTimeFormat('es-AR', { weekday: 'short', day: 'numeric', month: 'short' });
const yearLabelFormat = new Intl.DateTimeFormat('es-AR', { weekday: 'short', day: 'numeric', month: 'short', year: 'numeric' });

export function dayLabel(text: string | null | undefined): string {
  if (!text) return '';
  const n = daysFromToday(text);
  if (n === 0) return 'Hoy';
  if (n === 1) return 'Mañana';
  if (n === -1) return 'Ayer';
  // A day of another year says which: "13 sept" alone would read as this year's.
  const format = text.slice(0, 4) === today().slice(0, 4) ? labelFormat : yearLabelFormat;
  return format.format(parseLocalDate(text)).replace(/\./g, '');
}

export function agoText(ms: number): string {
  const seconds = Math.max(1, Math.round((now() - ms) / 1000));
  if (seconds < 60) return `hace ${seconds} s`;
  const minutes = Math.round(seconds / 60);
  if (minutes < 60) return `hace ${minutes} min`;
  const hours = Math.round(minutes / 60);
  if (hours < 24) return `hace ${hours} h`;
  const days = Math.round(hours / 24);
  return days === 1 ? 'ayer' : `hace ${days} días`;
}

/** 0 for Monday to 6 for Sunday. */
export function weekdayIndex(date: Date = nowDate()): number {
  return (date.getDay() + 6) % 7;
}

/** The seven dates of the current week, Monday first. */
export function weekDates(): string[] {
  const monday = addDays(localDate(), -weekdayIndex());
  return Array.from({ length: 7 }, (_, i) => addDays(monday, i));
}

export function minutesOfDay(text: string | null | undefined): number {
  if (!text) return 0;
  const [h, m] = text.split(':').map(Number);
  return h! * 60 + m!;
}

const moneyFormat = new Intl.NumberFormat('es-AR', { maximumFractionDigits: 0 });

export function formatMoney(n: number | null | undefined): string {
  const value = typeof n === 'number' && Number.isFinite(n) ? Math.round(n) : 0;
  return '$ ' + moneyFormat.format(value === 0 ? 0 : value);
}

/** Today's date text. */
export function today(): string {
  return localDate();
}
