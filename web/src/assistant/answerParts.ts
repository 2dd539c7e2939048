// What the local answers and the summaries share: the agenda read from the
// user's items and the Google lists, and the Spanish joining of names and days.
import { getRecord } from '../model/data';
import { addDays, parseLocalDate, weekdayIndex } from '../model/dates';
import type { AppData, Item, ListType } from '../model/types';
import { activeItems } from '../store/selectors';
import type { GoogleLists } from '../google/optionalLists';

export const TASK_LIKE: ReadonlySet<string> = new Set(['tareas', 'trabajos', 'cobros', 'economia', 'personalizada', 'recordatorios']);

const WEEKDAYS = ['lunes', 'martes', 'miércoles', 'jueves', 'viernes', 'sábado', 'domingo'];

/** «pan», «pan y leche», «pan, leche y huevos». */
export function joinSpanish(parts: readonly string[]): string {
  if (parts.length <= 1) return parts[0] ?? '';
  return parts.slice(0, -1).join(', ') + ' y ' + parts[parts.length - 1];
}

/** "hoy", "mañana", else "el " and the weekday of the date. */
export function dayWord(date: string, today: string): string {
  if (date === today) return 'hoy';
  if (date === addDays(today, 1)) return 'mañana';
  return 'el ' + WEEKDAYS[weekdayIndex(parseLocalDate(date))];
}

export const listTypeOf = (data: AppData, item: Item): ListType | undefined => getRecord(data.lists, item.listId)?.type;

/** The live items of lists of one type. */
export function itemsOfType(data: AppData, type: ListType): Item[] {
  return activeItems(data).filter((item) => listTypeOf(data, item) === type);
}

export const isTaskLike = (data: AppData, item: Item): boolean => TASK_LIKE.has(listTypeOf(data, item) ?? '');

export interface TimedEntry {
  title: string;
  due: string;
  time: string;
}

const byMoment = (a: { due: string; time: string }, b: { due: string; time: string }) => {
  const x = a.due + ' ' + a.time;
  const y = b.due + ' ' + b.time;
  return x < y ? -1 : x > y ? 1 : 0;
};

/** Open items with a day and a time, and the timed calendar events, in order. */
export function timedEntries(data: AppData, google: GoogleLists): TimedEntry[] {
  const entries: TimedEntry[] = [];
  for (const item of activeItems(data)) {
    if (!item.done && item.due && item.time) entries.push({ title: item.title, due: item.due, time: item.time });
  }
  for (const event of google.events) {
    if (!event.allDay) entries.push({ title: event.title, due: event.day, time: event.time });
  }
  return entries.sort(byMoment);
}

/** Items ordered by due date and time (stable for equal moments). */
export const byDue = (a: Item, b: Item) => byMoment({ due: a.due ?? '', time: a.time }, { due: b.due ?? '', time: b.time });

export const plural = (n: number, one: string, many: string): string => (n === 1 ? one : n + ' ' + many);
