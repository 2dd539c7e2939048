// The calendar's dates: the range each layout shows, the steps of its
// navigation and the Spanish names of days. All arithmetic is on date texts.
import { monthWords } from '../../lang/words';
import { WEEKDAY_NAMES } from '../../model/constants';
import { addDays, daysFromToday, parseLocalDate, today, weekdayIndex } from '../../model/dates';

export type CalMode = 'day' | 'week' | 'month';

export const WEEKDAY_SHORT: readonly string[] = ['Lun', 'Mar', 'Mié', 'Jue', 'Vie', 'Sáb', 'Dom'];

export function calMode(value: string): CalMode {
  return value === 'day' || value === 'month' ? value : 'week';
}

const parts = (day: string) => day.split('-').map(Number) as [number, number, number];
const pad = (n: number) => String(n).padStart(2, '0');

export const capital = (text: string) => text.charAt(0).toUpperCase() + text.slice(1);

export function monthName(day: string): string {
  return monthWords[parts(day)[1] - 1]!;
}

export function weekdayName(day: string): string {
  return WEEKDAY_NAMES[weekdayIndex(parseLocalDate(day))]!;
}

export function dayOfMonth(day: string): number {
  return parts(day)[2];
}

/** «martes 15 de diciembre», with « de <year>» for a day of another year. */
export function longDate(day: string): string {
  const [y] = parts(day);
  const year = String(y) === today().slice(0, 4) ? '' : ` de ${y}`;
  return `${weekdayName(day)} ${dayOfMonth(day)} de ${monthName(day)}${year}`;
}

export function daysInMonth(year: number, month: number): number {
  return new Date(Date.UTC(year, month, 0)).getUTCDate();
}

/** The same day of the month `n` months away, cut to that month's length. */
export function addMonths(day: string, n: number): string {
  const [y, m, d] = parts(day);
  const index = y * 12 + (m - 1) + n;
  const year = Math.floor(index / 12);
  const month = (index % 12) + 1;
  return `${String(year).padStart(4, '0')}-${pad(month)}-${pad(Math.min(d, daysInMonth(year, month)))}`;
}

export function mondayOf(day: string): string {
  return addDays(day, -weekdayIndex(parseLocalDate(day)));
}

/** The dates a layout shows, first to last. */
export function calRange(mode: CalMode, day: string): string[] {
  if (mode === 'day') return [day];
  if (mode === 'week') return Array.from({ length: 7 }, (_, i) => addDays(mondayOf(day), i));
  const [y, m] = parts(day);
  const first = `${String(y).padStart(4, '0')}-${pad(m)}-01`;
  const lead = weekdayIndex(parseLocalDate(first));
  const length = Math.ceil((lead + daysInMonth(y, m)) / 7) * 7;
  const start = addDays(first, -lead);
  return Array.from({ length }, (_, i) => addDays(start, i));
}

/** The selected day after one step back (-1) or forward (1). */
export function stepDay(mode: CalMode, day: string, dir: 1 | -1): string {
  if (mode === 'month') return addMonths(day, dir);
  return addDays(day, mode === 'week' ? 7 * dir : dir);
}

export const STEP_LABELS: Readonly<Record<CalMode, [string, string]>> = {
  day: ['Día anterior', 'Día siguiente'],
  week: ['Semana anterior', 'Semana siguiente'],
  month: ['Mes anterior', 'Mes siguiente'],
};

/** Whether "Hoy" would change nothing. */
export function todayInView(mode: CalMode, day: string): boolean {
  if (mode === 'week') return calRange('week', day).includes(today());
  return day === today();
}

const RELATIVE: Readonly<Record<string, string>> = { '0': 'Hoy', '1': 'Mañana', '-1': 'Ayer' };
const WEEKS: Readonly<Record<string, string>> = { '0': 'Esta semana', '1': 'La semana que viene', '-1': 'La semana pasada' };

const monthYear = (day: string) => `${capital(monthName(day))} de ${parts(day)[0]}`;

function weekSpan(from: string, to: string): string {
  const [y1, m1] = parts(from);
  const [y2, m2] = parts(to);
  if (y1 === y2 && m1 === m2) return `${dayOfMonth(from)} al ${dayOfMonth(to)} de ${monthName(to)}`;
  const years = y1 !== y2;
  const end = (day: string) => `${dayOfMonth(day)} de ${monthName(day)}${years ? ` de ${parts(day)[0]}` : ''}`;
  return `${end(from)} al ${end(to)}`;
}

/** The header's title and eyebrow for a layout and selected day. */
export function calTitle(mode: CalMode, day: string): { title: string; eyebrow: string } {
  if (mode === 'month') return { title: monthYear(day), eyebrow: 'Calendario' };
  if (mode === 'day') {
    const relative = RELATIVE[String(daysFromToday(day))];
    if (relative) return { title: relative, eyebrow: capital(longDate(day)) };
    return { title: `${capital(weekdayName(day))} ${dayOfMonth(day)}`, eyebrow: monthYear(day) };
  }
  const range = calRange('week', day);
  const weeks = Math.round((daysFromToday(range[0]) ?? 0) + weekdayIndex(parseLocalDate(today()))) / 7;
  const title = WEEKS[String(weeks)] ?? monthYear(range[3]!);
  return { title, eyebrow: weekSpan(range[0]!, range[6]!) };
}

export const CAL_HINTS: Readonly<Record<CalMode, string>> = {
  day: 'Tocá una hora para agregar algo; arrastrá una tarea para cambiarle la hora.',
  week: 'Tocá un día para agregar algo; arrastrá una tarea para cambiarle la fecha.',
  month: 'Tocá un día para ver lo que tiene; arrastrá una tarea para cambiarle la fecha.',
};

/** The day the header's "Agregar" opens on. */
export function addDay(mode: CalMode, day: string): string {
  if (mode !== 'week') return day;
  const range = calRange('week', day);
  return range.includes(today()) ? today() : range[0]!;
}

/** "a hoy", "a mañana", "a ayer" or "al <long date>". */
export function whenText(day: string): string {
  const relative = RELATIVE[String(daysFromToday(day))];
  return relative ? 'a ' + relative.toLowerCase() : 'al ' + longDate(day);
}
