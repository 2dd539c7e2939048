// What the main window writes under the key "state" of the store file.
import { now } from '../lib/clock';
import type { AppState, Notif, Reminder, SavedState } from './types';

const NOTICE_DAYS_MS = 90 * 86_400_000;

/** A share notice not yet answered. */
export function isOpenShareNotice(n: Notif): boolean {
  return n.kind === 'share' && !n.done;
}

/** The notices younger than 90 days, and every open share notice. */
export function pruneNotifs(list: readonly Notif[], at: number = now()): Notif[] {
  return list.filter((n) => at - n.at < NOTICE_DAYS_MS || isOpenShareNotice(n));
}

/** Calendar events are fetched again, never saved. */
export function persistableReminders(reminders: Record<string, Reminder>): Record<string, Reminder> {
  const out: Record<string, Reminder> = Object.create(null);
  for (const id of Object.keys(reminders)) if (reminders[id]!.kind !== 'event') out[id] = reminders[id]!;
  return out;
}

function persistableReminded(reminded: Record<string, number>): Record<string, number> {
  const out: Record<string, number> = Object.create(null);
  for (const id of Object.keys(reminded)) if (!id.startsWith('g|')) out[id] = reminded[id]!;
  return out;
}

export function buildSavedState(s: AppState): SavedState {
  return {
    data: s.data,
    settings: s.settings,
    account: s.account,
    stage: s.stage === 'auth' ? 'welcome' : s.stage,
    localOnly: s.localOnly,
    collapsed: s.collapsed,
    listMode: s.listMode,
    calMode: s.cal.mode,
    focus: s.focus,
    timers: s.timers,
    focusLog: s.focusLog,
    notifs: pruneNotifs(s.notifs),
    reminders: persistableReminders(s.reminders),
    reminded: persistableReminded(s.reminded),
  };
}

/** The state keys whose change causes a save, compared by identity. */
export function savedPartChanged(a: AppState, b: AppState): boolean {
  return (
    a.data !== b.data ||
    a.settings !== b.settings ||
    a.account !== b.account ||
    a.stage !== b.stage ||
    a.collapsed !== b.collapsed ||
    a.localOnly !== b.localOnly ||
    a.listMode !== b.listMode ||
    a.cal.mode !== b.cal.mode ||
    a.focus !== b.focus ||
    a.timers !== b.timers ||
    a.focusLog !== b.focusLog ||
    a.reminders !== b.reminders ||
    a.reminded !== b.reminded ||
    a.notifs !== b.notifs
  );
}
