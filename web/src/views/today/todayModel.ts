// What the Today view gathers from the record set, and the texts it shows,
// all computed for one given moment so the view and its tests agree.
import { getRecord } from '../../model/data';
import { localDate, minutesOfDay } from '../../model/dates';
import { habitLogged } from '../../model/habits';
import type { AppData, Item, List, ListType } from '../../model/types';
import { activeItems, activeLists } from '../../store/selectors';

const AGENDA_TYPES: readonly ListType[] = ['reuniones', 'recordatorios', 'alimentacion'];
const TODO_TYPES: readonly ListType[] = ['tareas', 'trabajos', 'cobros', 'economia', 'personalizada'];
const QUICK_ADD_TYPES: readonly ListType[] = ['tareas', 'trabajos', 'personalizada', 'cobros'];

export interface TodayPlan {
  agenda: Item[];
  todo: Item[];
  routines: Item[];
  /** Routines logged today. */
  logged: number;
  meetings: number;
  paymentsDue: number;
}

export function gatherToday(data: AppData, date: Date): TodayPlan {
  const today = localDate(date);
  const agenda: Item[] = [];
  const todo: Item[] = [];
  const routines: Item[] = [];
  let meetings = 0;
  let paymentsDue = 0;
  for (const item of activeItems(data)) {
    const type = getRecord(data.lists, item.listId)?.type;
    if (!type) continue;
    const dueToday = item.due === today;
    if (dueToday && item.time && AGENDA_TYPES.includes(type)) agenda.push(item);
    if (TODO_TYPES.includes(type) && !item.done && item.due && item.due <= today) todo.push(item);
    if (type === 'rutinas' && item.due && item.due <= today) routines.push(item);
    if (type === 'reuniones' && dueToday) meetings++;
    if (type === 'cobros' && dueToday && !item.done) paymentsDue++;
  }
  agenda.sort((a, b) => minutesOfDay(a.time) - minutesOfDay(b.time));
  todo.sort((a, b) => (a.due! < b.due! ? -1 : a.due! > b.due! ? 1 : b.prio - a.prio));
  routines.sort((a, b) => a.createdAt - b.createdAt);
  const logged = routines.filter((r) => habitLogged(r, today)).length;
  return { agenda, todo, routines, logged, meetings, paymentsDue };
}

export type AgendaRow = { kind: 'entry'; item: Item; past: boolean } | { kind: 'now'; text: string };

const clockFormat = new Intl.DateTimeFormat('es-AR', { hour: '2-digit', minute: '2-digit', hour12: false });

/** The agenda's entries with the now line placed among them (none for an empty agenda). */
export function agendaRows(agenda: readonly Item[], date: Date): AgendaRow[] {
  if (!agenda.length) return [];
  const minute = date.getHours() * 60 + date.getMinutes();
  const rows: AgendaRow[] = [];
  let placed = false;
  for (const item of agenda) {
    const at = minutesOfDay(item.time);
    if (!placed && at >= minute) {
      rows.push({ kind: 'now', text: 'Ahora · ' + clockFormat.format(date) });
      placed = true;
    }
    rows.push({ kind: 'entry', item, past: at < minute });
  }
  if (!placed) rows.push({ kind: 'now', text: 'Ahora' });
  return rows;
}

/** The line under an agenda entry's title: its list, a video call, its meal. */
export function agendaLine(item: Item, list: List): string {
  let line = list.name;
  if (item.link) line += ' · Videollamada';
  if (item.meal) line += ' · ' + item.meal;
  return line;
}

export function greeting(date: Date, name: string | undefined, localOnly: boolean): string {
  const h = date.getHours();
  const hello = h < 12 ? 'Buen día' : h < 20 ? 'Buenas tardes' : 'Buenas noches';
  const first = localOnly ? '' : (name ?? '').trim().split(/\s+/)[0];
  return first ? `${hello}, ${first}` : hello;
}

const eyebrowFormat = new Intl.DateTimeFormat('es-AR', { weekday: 'long', day: 'numeric', month: 'long' });

export function todayEyebrow(date: Date): string {
  return eyebrowFormat.format(date);
}

export function summaryChips(plan: Pick<TodayPlan, 'todo' | 'meetings' | 'paymentsDue'>): string[] {
  const n = plan.todo.length;
  const chips = [`${n} ${n === 1 ? 'pendiente' : 'pendientes'}`, `${plan.meetings} ${plan.meetings === 1 ? 'reunión' : 'reuniones'}`];
  if (plan.paymentsDue) chips.push(`${plan.paymentsDue} ${plan.paymentsDue === 1 ? 'cobro vence' : 'cobros vencen'} hoy`);
  return chips;
}

/** The live lists the quick-add form offers, in list order. */
export function quickAddLists(data: AppData): List[] {
  return activeLists(data).filter((l) => QUICK_ADD_TYPES.includes(l.type));
}
