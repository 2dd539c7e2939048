// What a reminder says, and when it no longer applies.
import { now as clockNow } from '../lib/clock';
import { addDays, localDate } from '../model/dates';
import { habitLogged } from '../model/habits';
import type { AppData } from '../model/types';
import type { Reminder } from '../store/types';
import { momentOf } from './moments';
import { liveItem } from './ownActions';

const HOUR = 3_600_000;

/** When the thing reminded of starts. */
export function reminderStart(r: Reminder): number | null {
  if (r.kind === 'event') return typeof r.start === 'number' ? r.start : null;
  return momentOf(r.day, r.time);
}

function dayWord(day: string, now: number): string {
  const today = localDate(new Date(now));
  if (day === today) return 'Hoy';
  if (day === addDays(today, 1)) return 'Mañana';
  if (day === addDays(today, -1)) return 'Ayer';
  const parts = /^\d{4}-(\d{2})-(\d{2})$/.exec(day);
  return parts ? parts[2] + '/' + parts[1] : day;
}

export function reminderText(r: Reminder, now: number = clockNow()): { title: string; body: string } {
  if (r.kind === 'habit') return { title: 'Hora de: ' + r.title, body: r.note || 'Todavía no lo marcaste hoy.' };
  const body = dayWord(r.day, now) + ' a las ' + r.time;
  if (r.kind === 'item') return { title: 'Recordatorio: ' + r.title, body };
  const start = reminderStart(r) ?? now;
  const minutes = Math.round((start - now) / 60_000);
  if (minutes > 1) return { title: r.title + ' en ' + minutes + ' minutos', body };
  if (minutes >= -1) return { title: r.title + ' empieza ahora', body };
  return { title: r.title + ' ya empezó', body };
}

/** Whether the reminder no longer applies: its item changed or is gone. */
export function isMoot(r: Reminder, data: AppData, now: number = clockNow()): boolean {
  if (typeof r !== 'object' || r === null) return true;
  if (r.kind === 'event') return typeof r.start !== 'number' || now > r.start + HOUR;
  const found = liveItem(data, r.itemId);
  if (!found) return true;
  const { item } = found;
  if (r.kind === 'habit') return r.day !== localDate(new Date(now)) || habitLogged(item, r.day);
  return item.done || item.due !== r.day || item.time !== r.time;
}
