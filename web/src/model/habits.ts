// Progress of routines (items of a "rutinas" list): a count per day and the
// log of the days on which the goal was reached.
import { addDays, localDate } from './dates';
import type { Item } from './types';

type HabitFields = Pick<Item, 'log'> & Partial<Pick<Item, 'goal' | 'counts'>>;

export function habitGoal(item: HabitFields): number {
  const g = typeof item.goal === 'number' && Number.isFinite(item.goal) ? Math.round(item.goal) : 1;
  return Math.max(1, g);
}

export function habitLogged(item: HabitFields, day: string = localDate()): boolean {
  return Array.isArray(item.log) && item.log.includes(day);
}

export function habitCount(item: HabitFields, day: string = localDate()): number {
  const counts = item.counts;
  if (counts && Object.hasOwn(counts, day)) return counts[day]!;
  return habitLogged(item, day) ? habitGoal(item) : 0;
}

export interface HabitPatch {
  counts: Record<string, number>;
  log: string[];
  done?: boolean;
  status?: 'done' | 'todo';
}

/** The patch that sets the count of `day`; only today's changes `done` and `status`. */
export function habitProgress(item: HabitFields, count: number, day: string = localDate()): HabitPatch {
  const goal = habitGoal(item);
  const c = Math.min(goal, Math.max(0, Number.isFinite(count) ? count : 0));
  const counts: Record<string, number> = Object.create(null);
  if (item.counts) Object.assign(counts, item.counts);
  if (c > 0) counts[day] = c;
  else delete counts[day];
  const reached = c >= goal;
  const log = item.log ?? [];
  const next = reached ? (log.includes(day) ? [...log] : [...log, day]) : log.filter((d) => d !== day);
  const patch: HabitPatch = { counts, log: next };
  if (day === localDate()) {
    patch.done = reached;
    patch.status = reached ? 'done' : 'todo';
  }
  return patch;
}

/** The default amount of one increment. */
export function habitStep(item: HabitFields): number {
  return habitGoal(item) >= 20 ? 5 : 1;
}

/** Consecutive logged days ending today, or yesterday while today is still open. */
export function streakDays(log: readonly string[] | null | undefined): number {
  const days = new Set(log ?? []);
  let day = localDate();
  if (!days.has(day)) day = addDays(day, -1);
  let n = 0;
  while (days.has(day)) {
    n++;
    day = addDays(day, -1);
  }
  return n;
}
