// What of the notices and reminders is kept and saved.
import { now } from '../lib/clock';
import { isPlainObject, recordMap } from '../model/data';
import type { Notif, Reminder } from './types';

const NOTICE_DAYS_MS = 90 * 86_400_000;

/** A share notice not yet answered. */
export function isOpenShareNotice(n: Notif): boolean {
  return n.kind === 'share' && !n.done;
}

// The saved file may hold anything: an entry that is not a notice is left out.
function usable(n: unknown): n is Notif {
  return (
    isPlainObject(n) &&
    typeof n.id === 'string' &&
    typeof n.title === 'string' &&
    (n.body === undefined || typeof n.body === 'string') &&
    Number.isFinite(n.at)
  );
}

/** The notices younger than 90 days, and every open share notice. */
export function pruneNotifs(list: readonly Notif[], at: number = now()): Notif[] {
  return list.filter((n) => usable(n) && (at - n.at < NOTICE_DAYS_MS || isOpenShareNotice(n)));
}

/** Calendar events are fetched again, never saved. */
export function persistableReminders(reminders: Record<string, Reminder>): Record<string, Reminder> {
  const out = recordMap<Reminder>();
  for (const id of Object.keys(reminders)) {
    const r = reminders[id];
    if (isPlainObject(r) && r.kind !== 'event') out[id] = r;
  }
  return out;
}

/** The queued ids, without those of calendar events ("g|"). */
export function persistableReminded(reminded: Record<string, number>): Record<string, number> {
  const out = recordMap<number>();
  for (const id of Object.keys(reminded)) if (!id.startsWith('g|')) out[id] = reminded[id]!;
  return out;
}
