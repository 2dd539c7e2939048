// The history of notices: the filter and the day groups.
import { addDays, localDate } from '../../../model/dates';
import type { Notif } from '../../../store/types';

export type HistoryFilter = 'all' | 'reminder' | 'share' | 'update';

export const HISTORY_FILTERS: readonly { value: HistoryFilter; label: string }[] = [
  { value: 'all', label: 'Todo' },
  { value: 'reminder', label: 'Recordatorios' },
  { value: 'share', label: 'Compartidos' },
  { value: 'update', label: 'Actualizaciones' },
];

const KINDS: Record<Exclude<HistoryFilter, 'all'>, readonly Notif['kind'][]> = {
  reminder: ['reminder'],
  share: ['share', 'accepted', 'invite'],
  update: ['update'],
};

const dayFormat = new Intl.DateTimeFormat('es-AR', { weekday: 'long', day: 'numeric', month: 'long' });
const timeFormat = new Intl.DateTimeFormat('es-AR', { hour: '2-digit', minute: '2-digit', hourCycle: 'h23' });

export function dayHeading(day: string, today: string): string {
  if (day === today) return 'Hoy';
  if (day === addDays(today, -1)) return 'Ayer';
  const [y, m, d] = day.split('-').map(Number);
  const text = dayFormat.format(new Date(y, m - 1, d));
  return text.charAt(0).toUpperCase() + text.slice(1);
}

export const timeOfDay = (t: number) => timeFormat.format(new Date(t));

/** The notices of the filter (cleared ones included), newest first, under their day headings. */
export function historyGroups(list: readonly Notif[], filter: HistoryFilter, now: number): { title: string; notices: Notif[] }[] {
  const chosen = list.filter((n) => filter === 'all' || KINDS[filter].includes(n.kind)).sort((a, b) => b.at - a.at);
  const today = localDate(new Date(now));
  const groups: { day: string; title: string; notices: Notif[] }[] = [];
  for (const n of chosen) {
    const day = localDate(new Date(n.at));
    let last = groups[groups.length - 1];
    if (!last || last.day !== day) groups.push((last = { day, title: dayHeading(day, today), notices: [] }));
    last.notices.push(n);
  }
  return groups.map(({ title, notices }) => ({ title, notices }));
}
