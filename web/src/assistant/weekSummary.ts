// The summary of the week: what was left from last week, what falls due until
// Sunday, meetings and payments, and how the habits went.
import { addDays, localDate, weekdayIndex } from '../model/dates';
import type { AppData } from '../model/types';
import { appStore } from '../store/appStore';
import { activeItems } from '../store/selectors';
import { byDue, dayWord, isTaskLike, itemsOfType, joinSpanish, listTypeOf, plural } from './answerParts';
import { googleLists, type GoogleLists } from '../google/optionalLists';

interface Week {
  today: string;
  monday: string;
  sunday: string;
  lastMonday: string;
}

const within = (day: string | null, from: string, to: string): day is string => !!day && day >= from && day <= to;

function leftFromLastWeek(data: AppData, w: Week): string {
  const n = activeItems(data).filter((i) => !i.done && isTaskLike(data, i) && !!i.due && i.due >= w.lastMonday && i.due < w.monday).length;
  if (!n) return '';
  return n === 1 ? 'Quedó una tarea pendiente de la semana pasada.' : 'Quedaron ' + n + ' tareas pendientes de la semana pasada.';
}

function dueThisWeek(data: AppData, w: Week): string {
  const due = activeItems(data)
    .filter((i) => !i.done && isTaskLike(data, i) && listTypeOf(data, i) !== 'cobros' && within(i.due, w.today, w.sunday))
    .sort(byDue);
  const first = due[0];
  if (!first) return '';
  const when = dayWord(first.due!, w.today);
  if (due.length === 1) return 'Esta semana vence una tarea: «' + first.title + '», ' + when + '.';
  return 'Esta semana vencen ' + due.length + ' tareas; la más cercana es «' + first.title + '», ' + when + '.';
}

function meetingsAndPayments(data: AppData, google: GoogleLists, w: Week): string {
  const meetings =
    itemsOfType(data, 'reuniones').filter((i) => within(i.due, w.today, w.sunday)).length +
    google.events.filter((e) => !e.allDay && within(e.day, w.today, w.sunday)).length;
  const payments = itemsOfType(data, 'cobros')
    .filter((i) => !i.done && within(i.due, w.today, w.sunday))
    .sort((a, b) => (a.due! < b.due! ? -1 : a.due! > b.due! ? 1 : 0));
  const parts: string[] = [];
  if (meetings) parts.push(plural(meetings, 'una reunión', 'reuniones'));
  if (payments.length) parts.push(plural(payments.length, 'un cobro', 'cobros'));
  if (!parts.length) return '';
  let text = 'Tenés ' + joinSpanish(parts) + '.';
  const first = payments[0];
  if (first) {
    text += ' ' + (payments.length === 1 ? 'El cobro' : 'El primero') + ' vence ' + dayWord(first.due!, w.today);
    text += ': «' + (first.client || first.title) + '».';
  }
  return text;
}

function lastWeekHabits(data: AppData, w: Week): string {
  const lastWeek = new Set(Array.from({ length: 7 }, (_, i) => addDays(w.lastMonday, i)));
  const entries = itemsOfType(data, 'rutinas')
    .map((item) => ({ title: item.title, days: new Set((item.log ?? []).filter((d) => lastWeek.has(d))).size }))
    .filter((e) => e.days > 0)
    .sort((a, b) => b.days - a.days)
    .slice(0, 3);
  if (!entries.length) return '';
  return 'Hábitos de la semana pasada: ' + joinSpanish(entries.map((e) => '«' + e.title + '», ' + e.days + ' de 7 días')) + '.';
}

/** A paragraph about the week of `now`, read from the store. */
export function weekSummary(now: number): string {
  const data = appStore.getState().data;
  const date = new Date(now);
  const today = localDate(date);
  const monday = addDays(today, -weekdayIndex(date));
  const w: Week = { today, monday, sunday: addDays(monday, 6), lastMonday: addDays(monday, -7) };
  const sentences = [
    leftFromLastWeek(data, w),
    dueThisWeek(data, w),
    meetingsAndPayments(data, googleLists(), w),
    lastWeekHabits(data, w),
  ].filter(Boolean);
  return sentences.length ? sentences.join(' ') : 'Semana tranquila: no tenés nada que venza en estos días.';
}
