// Whether "No molestar" holds now: a manual period, a running focus block or
// the weekly schedule. Moments are built from calendar fields so that they
// are right on days when the clocks change.
import { isRunning } from '../focus/countdown';
import { now as clockNow } from '../lib/clock';
import { weekdayIndex } from '../model/dates';
import type { AppState, QuietSettings } from '../store/types';
import { untilText } from './timeTexts';

const HHMM = /^(\d{1,2}):(\d{2})$/;

function minutesOf(text: unknown): number | null {
  const m = typeof text === 'string' ? HHMM.exec(text) : null;
  return m ? Number(m[1]) * 60 + Number(m[2]) : null;
}

function hasDay(quiet: QuietSettings, weekday: number): boolean {
  return Array.isArray(quiet.days) && quiet.days.includes(weekday);
}

export function inQuietSchedule(quiet: QuietSettings, now: number = clockNow()): boolean {
  if (!quiet.on) return false;
  const from = minutesOf(quiet.from);
  const to = minutesOf(quiet.to);
  if (from === null || to === null || from === to) return false;
  const d = new Date(now);
  const m = d.getHours() * 60 + d.getMinutes();
  const today = weekdayIndex(d);
  if (from < to) return from <= m && m < to && hasDay(quiet, today);
  // Across midnight the morning part belongs to the day the period began.
  return (m >= from && hasDay(quiet, today)) || (m < to && hasDay(quiet, (today + 6) % 7));
}

/** The end of the scheduled period: today at `to`, or tomorrow when that has passed. */
export function quietScheduleEnd(quiet: QuietSettings, now: number = clockNow()): number {
  const to = minutesOf(quiet.to) ?? 0;
  const d = new Date(now);
  const end = new Date(d.getFullYear(), d.getMonth(), d.getDate(), Math.floor(to / 60), to % 60).getTime();
  if (end > now) return end;
  return new Date(d.getFullYear(), d.getMonth(), d.getDate() + 1, Math.floor(to / 60), to % 60).getTime();
}

/** A focus block counting down (not paused, not a break). */
export function focusBlockRunning(state: AppState): boolean {
  return state.focus.phase === 'focus' && isRunning(state.focus);
}

function scheduleHolds(state: AppState, now: number): boolean {
  return (state.settings.quietSkip ?? 0) <= now && inQuietSchedule(state.settings.quiet, now);
}

export function isQuietNow(state: AppState, now: number = clockNow()): boolean {
  if ((state.settings.quietUntil ?? 0) > now) return true;
  if (state.settings.quiet.focus && focusBlockRunning(state)) return true;
  return scheduleHolds(state, now);
}

/** What the notices menu says while quiet holds; null when it does not. */
export function quietLabelOf(state: AppState, now: number = clockNow()): string | null {
  const until = state.settings.quietUntil ?? 0;
  if (until > now) return untilText(until, now);
  if (scheduleHolds(state, now)) return untilText(quietScheduleEnd(state.settings.quiet, now), now);
  if (state.settings.quiet.focus && focusBlockRunning(state)) return 'mientras dure el bloque de enfoque';
  return null;
}
