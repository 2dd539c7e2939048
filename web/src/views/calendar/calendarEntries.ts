// What the calendar shows on each day: dated items of every list but the
// routines, and the notes that carry a day. Derived afresh from the data.
import { COLORS } from '../../model/constants';
import { getRecord } from '../../model/data';
import { formatMoney } from '../../model/dates';
import type { AppData } from '../../model/types';

export interface CalEntry {
  key: string;
  kind: 'item' | 'note';
  id: string;
  title: string;
  sub: string;
  color: string;
  time: string;
  done: boolean;
}

const live = (r: { deleted?: boolean } | undefined | null): boolean => !!r && r.deleted !== true;

function byTime(a: CalEntry, b: CalEntry): number {
  if (!a.time !== !b.time) return a.time ? 1 : -1;
  if (a.time !== b.time) return a.time < b.time ? -1 : 1;
  return Number(a.done) - Number(b.done);
}

/** Each date from `from` to `to` (date texts, inclusive) to its sorted entries; dates without any are left out. */
export function calendarEntries(data: AppData, from: string, to: string): Map<string, CalEntry[]> {
  const days = new Map<string, CalEntry[]>();
  const put = (day: string, entry: CalEntry) => {
    const list = days.get(day);
    if (list) list.push(entry);
    else days.set(day, [entry]);
  };
  const inRange = (day: unknown): day is string => typeof day === 'string' && day >= from && day <= to;

  for (const item of Object.values(data.items)) {
    if (!live(item) || !inRange(item.due)) continue;
    const list = getRecord(data.lists, item.listId);
    if (!live(list) || list!.type === 'rutinas') continue;
    const time = typeof item.time === 'string' ? item.time : '';
    let sub = time ? `${time} · ${list!.name}` : list!.name;
    if (list!.type === 'cobros' && typeof item.amount === 'number') sub += ' · ' + formatMoney(item.amount);
    put(item.due, {
      key: 'i' + item.id,
      kind: 'item',
      id: item.id,
      title: item.title,
      sub,
      color: Object.hasOwn(COLORS, list!.color) ? list!.color : 'violeta',
      time,
      done: item.done === true,
    });
  }
  for (const note of Object.values(data.notes)) {
    if (!live(note) || !inRange(note.day)) continue;
    put(note.day, { key: 'n' + note.id, kind: 'note', id: note.id, title: note.title || 'Sin título', sub: 'Nota', color: '', time: '', done: false });
  }
  for (const list of days.values()) list.sort(byTime);
  return days;
}
