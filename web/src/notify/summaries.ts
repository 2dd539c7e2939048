// The morning notices: the weekly summary on Mondays, else the day's summary.
import { localDate, weekdayIndex } from '../model/dates';
import { appStore } from '../store/appStore';
import { addNotif } from './notices';
import { markQueued } from './reminders';

/** The texts of the summaries, from the page's local answers. */
export interface SummaryTexts {
  /** The answer to «que tengo hoy». */
  day(): string;
  week(now: number): string;
  /** One sentence about news in shared records, or "". */
  news(): string;
}

const MORNING_FROM = 510;
const MORNING_TO = 720;

// A summary counts as sent once it was queued, so clearing the notices in the
// morning does not bring it back.
function sent(id: string): boolean {
  const s = appStore.getState();
  return s.notifs.some((n) => n.id === id) || Object.hasOwn(s.reminded, id);
}

const joined = (...parts: string[]) => parts.filter(Boolean).join(' ');

export function morningSummaries(now: number, texts: SummaryTexts): void {
  const d = new Date(now);
  const m = d.getHours() * 60 + d.getMinutes();
  if (m < MORNING_FROM || m >= MORNING_TO) return;
  const notif = appStore.getState().settings.notif;
  const today = localDate(d);
  const week = 'week|' + today;
  const digest = 'digest|' + today;
  if (notif.week && weekdayIndex(d) === 0 && !sent(week)) {
    markQueued(week);
    addNotif({ id: week, kind: 'info', ref: 'week', title: 'Resumen de la semana', body: joined(texts.week(now), texts.news()) }, { say: true });
  }
  if (notif.digest && !sent(digest) && !sent(week)) {
    markQueued(digest);
    addNotif({ id: digest, kind: 'info', title: 'Resumen del día', body: joined(texts.day(), texts.news()) }, { say: true });
  }
}
