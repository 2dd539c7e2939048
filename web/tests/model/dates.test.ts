// Run under a zone without daylight saving and under one with it (see the
// "test" script): the dates chosen straddle Europe's changes of time.
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { setClock } from '../../src/lib/clock';
import {
  addDays,
  agoText,
  dayLabel,
  daysFromToday,
  formatMoney,
  localDate,
  minutesOfDay,
  parseLocalDate,
  weekDates,
  weekdayIndex,
} from '../../src/model/dates';
import { habitCount, habitGoal, habitProgress, habitStep, streakDays } from '../../src/model/habits';

/** Fixes the clock at a local wall time. */
function at(y: number, m: number, d: number, h = 12, min = 0) {
  const t = new Date(y, m - 1, d, h, min).getTime();
  setClock(() => t);
  return t;
}

afterEach(() => setClock(null));

describe('date texts', () => {
  it.each([
    ['2025-03-29', 1, '2025-03-30'],
    ['2025-03-30', 1, '2025-03-31'],
    ['2025-10-26', 1, '2025-10-27'],
    ['2025-10-27', -1, '2025-10-26'],
    ['2024-02-28', 1, '2024-02-29'],
    ['2024-12-31', 1, '2025-01-01'],
    ['2025-03-01', -1, '2025-02-28'],
    ['2025-01-15', 400, '2026-02-19'],
  ])('addDays(%s, %i) = %s', (text, n, want) => {
    expect(addDays(text, n)).toBe(want);
  });

  it('localDate pads, parseLocalDate gives local midnight of that day', () => {
    expect(localDate(new Date(2025, 0, 5, 23, 59))).toBe('2025-01-05');
    const d = parseLocalDate('2025-10-26');
    expect([d.getFullYear(), d.getMonth(), d.getDate(), d.getHours()]).toEqual([2025, 9, 26, 0]);
  });

  it.each([
    // late at night on the days the clocks change
    [[2025, 3, 29, 23, 30], '2025-03-31', 2],
    [[2025, 3, 30, 0, 30], '2025-03-29', -1],
    [[2025, 10, 26, 23, 30], '2025-10-27', 1],
    [[2025, 10, 25, 0, 10], '2025-10-26', 1],
    [[2025, 10, 25, 12, 0], '2025-11-25', 31],
  ] as const)('daysFromToday at %j of %s is %i', (when, text, want) => {
    at(...(when as unknown as [number, number, number, number, number]));
    expect(daysFromToday(text)).toBe(want);
  });

  it('daysFromToday of nothing is null', () => {
    expect(daysFromToday('')).toBeNull();
    expect(daysFromToday(null)).toBeNull();
  });

  it('dayLabel names the near days and writes the others without full stops', () => {
    at(2025, 10, 25, 23, 30);
    expect(dayLabel('2025-10-25')).toBe('Hoy');
    expect(dayLabel('2025-10-26')).toBe('Mañana');
    expect(dayLabel('2025-10-24')).toBe('Ayer');
    expect(dayLabel('')).toBe('');
    const far = dayLabel('2025-09-14');
    expect(far).toBe(new Intl.DateTimeFormat('es-AR', { weekday: 'short', day: 'numeric', month: 'short' }).format(new Date(2025, 8, 14)).replace(/\./g, ''));
    expect(far).toContain('14');
    expect(far).not.toContain('.');
  });

  it.each([
    ['2025-09-14', '14 sept'],
    ['2026-01-05', '5 ene 2026'],
    ['2024-12-31', '31 dic 2024'],
  ])('dayLabel(%j) shows the year only outside this one: %j', (day, end) => {
    at(2025, 10, 25, 12);
    expect(dayLabel(day).endsWith(end)).toBe(true);
  });

  it('weekdayIndex and weekDates start on Monday, across a change of time', () => {
    at(2025, 10, 26, 12); // a Sunday
    expect(weekdayIndex()).toBe(6);
    expect(weekDates()).toEqual(['2025-10-20', '2025-10-21', '2025-10-22', '2025-10-23', '2025-10-24', '2025-10-25', '2025-10-26']);
    at(2025, 3, 31, 0, 30); // a Monday
    expect(weekDates()[0]).toBe('2025-03-31');
  });

  it.each([
    [0, 'hace 1 s'],
    [59_400, 'hace 59 s'],
    [60_000, 'hace 1 min'],
    [59 * 60_000, 'hace 59 min'],
    [60 * 60_000, 'hace 1 h'],
    [23 * 3_600_000, 'hace 23 h'],
    [24 * 3_600_000, 'ayer'],
    [3 * 86_400_000, 'hace 3 días'],
  ])('agoText %i ms ago is %s', (ago, want) => {
    const t = at(2025, 6, 1);
    expect(agoText(t - ago)).toBe(want);
  });

  it.each([
    ['', 0],
    ['00:00', 0],
    ['09:30', 570],
    ['23:59', 1439],
  ])('minutesOfDay(%s) = %i', (text, want) => expect(minutesOfDay(text)).toBe(want));

  it.each([
    [1234567.6, '$ 1.234.568'],
    [1000, '$ 1.000'],
    [999, '$ 999'],
    [-0.2, '$ 0'],
    [-2500, '$ -2.500'],
    [null, '$ 0'],
  ])('formatMoney(%s) = %s', (n, want) => expect(formatMoney(n)).toBe(want));
});

describe('habits', () => {
  beforeEach(() => at(2025, 10, 26, 12));
  const today = '2025-10-26';

  it('habitGoal rounds and is at least 1; habitStep is 5 from a goal of 20', () => {
    expect(habitGoal({ log: [] })).toBe(1);
    expect(habitGoal({ log: [], goal: 7.6 })).toBe(8);
    expect(habitGoal({ log: [], goal: 0 })).toBe(1);
    expect(habitStep({ log: [], goal: 19 })).toBe(1);
    expect(habitStep({ log: [], goal: 20 })).toBe(5);
  });

  it('habitCount reads the count, else the goal of a logged day, else 0', () => {
    const item = { log: [today, '2025-10-20'], goal: 3, counts: { [today]: 2 } };
    expect(habitCount(item)).toBe(2);
    expect(habitCount(item, '2025-10-20')).toBe(3);
    expect(habitCount(item, '2025-10-21')).toBe(0);
  });

  it('habitProgress above the goal stores the goal, logs the day and marks today done', () => {
    const patch = habitProgress({ log: ['2025-10-20'], goal: 3 }, 9);
    expect(patch).toEqual({ counts: { [today]: 3 }, log: ['2025-10-20', today], done: true, status: 'done' });
  });

  it('habitProgress with 0 removes the day from the counts and the log', () => {
    const patch = habitProgress({ log: [today], goal: 3, counts: { [today]: 3, '2025-10-25': 1 } }, 0);
    expect(patch).toEqual({ counts: { '2025-10-25': 1 }, log: [], done: false, status: 'todo' });
  });

  it('habitProgress of another day never touches done or status, nor the item', () => {
    const item = { log: [] as string[], goal: 2, counts: {} };
    const patch = habitProgress(item, 2, '2025-10-24');
    expect(patch).toEqual({ counts: { '2025-10-24': 2 }, log: ['2025-10-24'] });
    expect(item).toEqual({ log: [], goal: 2, counts: {} });
  });

  it.each([
    [['2025-10-25', '2025-10-24'], 2],
    [[today, '2025-10-25', '2025-10-23'], 2],
    [[today], 1],
    [['2025-10-24'], 0],
    [[], 0],
  ])('streakDays(%j) = %i', (log, want) => expect(streakDays(log)).toBe(want));

  it('streakDays runs back over the change of time', () => {
    at(2025, 3, 31, 0, 30);
    expect(streakDays(['2025-03-31', '2025-03-30', '2025-03-29', '2025-03-28'])).toBe(4);
  });
});
