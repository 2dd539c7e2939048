// The reminder scheduler of the main window: every 30 seconds it queues the
// reminders that came due, nudges routines, sends the morning summaries and
// fires what is pending.
import { now as clockNow } from '../lib/clock';
import { getRecord } from '../model/data';
import { localDate } from '../model/dates';
import { habitCount, habitGoal, habitLogged } from '../model/habits';
import type { Item } from '../model/types';
import { appStore } from '../store/appStore';
import { activeItems } from '../store/selectors';
import type { AppState, NotifSettings, Reminder } from '../store/types';
import { dismissKeyed, hasToast } from './keyedToasts';
import { momentOf } from './moments';
import { announceQuietEnd } from './quiet';
import { fireReminders, queueReminder, removeReminder, restartFirstPass } from './reminders';
import { morningSummaries, type SummaryTexts } from './summaries';

export const TICK_MS = 30_000;

const OFFSETS: Readonly<Record<string, number>> = { 'A la hora': 0, '10 min antes': 10, '1 hora antes': 60, '1 día antes': 1440 };
const MEETING_OFFSET = 10;
// A reminder whose moment passed while nothing ran (the computer asleep, the
// program closed) still fires at the next pass, up to a day late; `reminded`
// remembers ids for 3 days, so it never fires twice.
const CATCH_UP_MS = 86_400_000;
const NUDGE_FROM = 540;
const NUDGE_TO = 1260;

function reminderOffset(item: Item, listType: string, notif: NotifSettings): number | null {
  if (listType === 'reuniones' && notif.meet) return MEETING_OFFSET;
  if (item.remind === 'none' || !notif.rem || !Object.hasOwn(OFFSETS, item.remind)) return null;
  return OFFSETS[item.remind]!;
}

/** The item reminders whose moment has come (and not long ago). */
export function dueItemReminders(s: AppState, now: number): Reminder[] {
  const out: Reminder[] = [];
  for (const item of activeItems(s.data)) {
    if (item.done || !item.due || !item.time) continue;
    const type = getRecord(s.data.lists, item.listId)!.type;
    const offset = reminderOffset(item, type, s.settings.notif);
    if (offset === null) continue;
    const moment = momentOf(item.due, item.time, offset);
    if (moment === null || moment > now || now >= moment + CATCH_UP_MS) continue;
    const meeting = type === 'reuniones';
    out.push({
      id: [item.id, item.due, item.time, offset].join('|'),
      kind: meeting ? 'meeting' : 'item',
      at: now,
      title: item.title,
      day: item.due,
      time: item.time,
      itemId: item.id,
      ...(meeting && item.link ? { link: item.link } : {}),
    });
  }
  return out;
}

function progressNote(item: Item, day: string): string | undefined {
  const goal = habitGoal(item);
  if (goal <= 1) return undefined;
  return 'Vas ' + habitCount(item, day) + ' de ' + goal + (item.unit ? ' ' + item.unit : '') + ' hoy.';
}

/** Drops the item's pending nudges; one on screen goes with its toast. */
function dropNudges(itemId: string): void {
  for (const r of Object.values(appStore.getState().reminders)) {
    if (r.kind !== 'habit' || r.itemId !== itemId) continue;
    if (hasToast('rem:' + r.id)) dismissKeyed('rem:' + r.id);
    else removeReminder(r.id);
  }
}

export function nudgeHabits(now: number): void {
  const s = appStore.getState();
  const d = new Date(now);
  const m = d.getHours() * 60 + d.getMinutes();
  if (!s.settings.notif.rem || m < NUDGE_FROM || m > NUDGE_TO) return;
  const today = localDate(d);
  for (const item of activeItems(s.data)) {
    if (getRecord(s.data.lists, item.listId)!.type !== 'rutinas') continue;
    const nudge = item.nudge;
    if (typeof nudge !== 'number' || !Number.isFinite(nudge) || nudge <= 0 || habitLogged(item, today)) continue;
    const step = nudge * 60;
    if ((m - NUDGE_FROM) % step > 1) continue;
    const id = ['nudge', item.id, today, Math.floor((m - NUDGE_FROM) / step)].join('|');
    if (Object.hasOwn(appStore.getState().reminded, id)) continue;
    dropNudges(item.id);
    const note = progressNote(item, today);
    queueReminder({ id, kind: 'habit', at: now, title: item.title, day: today, time: '', itemId: item.id, ...(note ? { note } : {}) });
  }
}

/**
 * One pass of the scheduler. Without `texts` (the local answers) the morning
 * summaries are left out.
 */
export function reminderTick(texts?: SummaryTexts): void {
  const now = clockNow();
  for (const r of dueItemReminders(appStore.getState(), now)) queueReminder(r);
  nudgeHabits(now);
  if (texts) morningSummaries(now, texts);
  fireReminders();
  announceQuietEnd();
}

/** Runs a pass now and then every 30 seconds; answers the stop function. */
export function startReminderScheduler(texts?: SummaryTexts): () => void {
  restartFirstPass();
  reminderTick(texts);
  const timer = setInterval(() => reminderTick(texts), TICK_MS);
  return () => clearInterval(timer);
}
