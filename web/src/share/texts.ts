// Small texts of the share views: initials, the day someone joined, the days
// an invitation has left.
import { now as clockNow } from '../lib/clock';
import { addDays, localDate } from '../model/dates';

const DAY = 86_400_000;

/** The first letters of the first two parts of a name split at spaces, "@" and "."; "?" when none. */
export function peopleInitials(name: string): string {
  const parts = name.split(/[\s@.]+/).filter(Boolean);
  const letters = parts.slice(0, 2).map((p) => Array.from(p)[0]!.toUpperCase()).join('');
  return letters || '?';
}

const pad = (n: number) => String(n).padStart(2, '0');

/** "hoy, 09:30", "ayer" or "el 3 dic". */
export function joinedDay(t: number, now: number = clockNow()): string {
  const at = new Date(t);
  const today = localDate(new Date(now));
  const day = localDate(at);
  if (day === today) return 'hoy, ' + pad(at.getHours()) + ':' + pad(at.getMinutes());
  if (day === addDays(today, -1)) return 'ayer';
  const month = new Intl.DateTimeFormat('es-AR', { month: 'short' }).format(at).replace('.', '');
  return 'el ' + at.getDate() + ' ' + month;
}

/** Whole days until `expires`, a part of a day counting as one; at least 1. */
export function daysLeft(expires: number, now: number = clockNow()): number {
  return Math.max(1, Math.ceil((expires - now) / DAY));
}
