// Pending reminders: queued once, fired when due (or kept as silent notices
// during quiet hours), snoozed, and dropped when their item changes.
import { openExternal } from '../bridge/native';
import { now as clockNow } from '../lib/clock';
import { getRecord, recordMap, withRecord } from '../model/data';
import { bumpHabit } from '../store/actions';
import { appStore } from '../store/appStore';
import { toast } from '../store/toasts';
import type { Reminder, ToastAction } from '../store/types';
import { alertUser } from './alert';
import { dismissKeyed, dismissToastsWhere, hasToast } from './keyedToasts';
import { addNotif, markNoticeRead } from './notices';
import { finishItem, habitDoneLabel, liveItem } from './ownActions';
import { holdNotice } from './quiet';
import { isQuietNow } from './quietSchedule';
import { isMoot, reminderText } from './reminderText';

export const SNOOZE_MIN = 10;
const FORGET_MS = 3 * 86_400_000;

// Reminders already due when the scheduler starts were missed while the
// program was closed: they show without popping the panel open.
let firstPass = true;

export function restartFirstPass(): void {
  firstPass = true;
}

const toastKey = (r: Reminder) => 'rem:' + r.id;

function putReminder(r: Reminder): void {
  appStore.setState((s) => ({ reminders: withRecord(s.reminders, r.id, r) }));
}

function withoutKeys<T>(map: Record<string, T>, drop: (id: string, value: T) => boolean): Record<string, T> | null {
  const ids = Object.keys(map).filter((id) => drop(id, map[id]!));
  if (!ids.length) return null;
  const out = recordMap<T>();
  for (const id of Object.keys(map)) if (!ids.includes(id)) out[id] = map[id]!;
  return out;
}

export function removeReminder(id: string): void {
  appStore.setState((s) => {
    const reminders = withoutKeys(s.reminders, (k) => k === id);
    return reminders ? { reminders } : null;
  });
}

/** Records `id` as queued now; answers false when it already was. */
export function markQueued(id: string): boolean {
  if (getRecord(appStore.getState().reminded, id) !== undefined) return false;
  appStore.setState((s) => ({ reminded: withRecord(s.reminded, id, clockNow()) }));
  return true;
}

/** Stores the reminder, unless its id was ever queued. */
export function queueReminder(r: Reminder): void {
  if (markQueued(r.id)) putReminder(r);
}

function withScheme(link: string): string {
  return /^https?:\/\//i.test(link) ? link : 'https://' + link;
}

function mainAction(r: Reminder): ToastAction {
  if (r.link) return { label: 'Unirme', run: () => void openExternal(withScheme(r.link!)).catch(() => {}) };
  const id = r.itemId ?? '';
  if (r.kind === 'habit') {
    const found = liveItem(appStore.getState().data, id);
    return { label: found ? habitDoneLabel(found.item) : 'Hecho', run: () => void bumpHabit(id, 1) };
  }
  return { label: 'Hecho', run: () => finishItem(id) };
}

/** Puts the reminder back to fire again in 10 minutes. */
export function snoozeReminder(r: Reminder): void {
  // Normally the toast is already gone (actions run after the dismissal,
  // whose `onClose` drops the reminder); either way it comes back afterwards.
  dismissKeyed(toastKey(r));
  putReminder({ ...r, at: clockNow() + SNOOZE_MIN * 60_000 });
}

/** Adds the reminder's notice and shows its spoken toast. */
export function showReminder(r: Reminder): void {
  const { title, body } = reminderText(r, clockNow());
  const key = toastKey(r);
  addNotif({ id: key, kind: 'reminder', title, body, ref: r.itemId ?? r.eventId });
  toast({
    say: true,
    key,
    title,
    body,
    actions: [mainAction(r), { label: 'En ' + SNOOZE_MIN + ' min', run: () => snoozeReminder(r) }],
    onClose: () => {
      removeReminder(r.id);
      markNoticeRead(key);
    },
  });
}

function dropMootAndForget(now: number): void {
  const s = appStore.getState();
  const moot = Object.keys(s.reminders).filter((id) => isMoot(s.reminders[id]!, s.data, now));
  for (const id of moot) dismissKeyed('rem:' + id);
  appStore.setState((st) => {
    const reminders = withoutKeys(st.reminders, (id) => moot.includes(id));
    const reminded = withoutKeys(st.reminded, (_, at) => !(typeof at === 'number' && now - at <= FORGET_MS));
    return { ...(reminders && { reminders }), ...(reminded && { reminded }) };
  });
}

/** Fires the pending reminders that are due; see the scheduler. */
export function fireReminders(): void {
  const now = clockNow();
  dropMootAndForget(now);
  const first = firstPass;
  firstPass = false;
  const s = appStore.getState();
  const due = Object.values(s.reminders)
    .filter((r) => r.at <= now && !hasToast(toastKey(r)))
    .sort((a, b) => a.at - b.at);
  if (!due.length) return;
  if (isQuietNow(s, now)) {
    for (const r of due) {
      addNotif({ id: toastKey(r), kind: 'reminder', ...reminderText(r, now), ref: r.itemId ?? r.eventId });
      removeReminder(r.id);
      holdNotice();
    }
    return;
  }
  if (!first && due.some((r) => r.kind !== 'habit')) appStore.setState({ hidden: false, revealed: true });
  alertUser();
  for (const r of due) showReminder(r);
}

/** At sign-out: no reminder pending or remembered, and the next firing counts as the first. */
export function clearReminders(): void {
  dismissToastsWhere((key) => key.startsWith('rem:'));
  appStore.setState({ reminders: recordMap(), reminded: recordMap() });
  firstPass = true;
}
