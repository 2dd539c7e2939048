import { afterEach, describe, expect, it, vi } from 'vitest';
import { addDays, localDate } from '../../src/model/dates';
import { nudgeHabits, reminderTick, startReminderScheduler } from '../../src/notify/scheduler';
import { clearReminders } from '../../src/notify/reminders';
import { dropNotices } from '../../src/notify/notices';
import { bumpHabit, dismissToast, updateItem } from '../../src/store/actions';
import { at, fresh, item, sayToasts, setTime, settings, state } from './fixture';

afterEach(() => vi.useRealTimers());

const TUE = at(2026, 3, 10, 8, 0); // a Tuesday
const day = (t: number) => localDate(new Date(t));

/** Runs the scheduler over a stretch of time, one pass every 30 seconds. */
function runFrom(from: number, to: number): void {
  for (let t = from; t <= to; t += 30_000) {
    setTime(t);
    reminderTick();
  }
}

/** What a toast action does in the toasts window: dismiss, then run. */
function choose(title: RegExp, label: string): void {
  const t = state().toasts.find((x) => title.test(x.title))!;
  dismissToast(t.id);
  t.actions!.find((a) => a.label === label)!.run();
}

describe('item reminders', () => {
  it.each([
    ['10 min antes', 0, '09:00', at(2026, 3, 10, 8, 49, 30), false],
    ['10 min antes', 0, '09:00', at(2026, 3, 10, 8, 50), true],
    ['10 min antes', 0, '09:00', at(2026, 3, 10, 8, 55, 59), true],
    ['A la hora', 0, '09:00', at(2026, 3, 10, 8, 59, 59), false],
    ['1 día antes', 1, '09:00', at(2026, 3, 10, 8, 59), false],
    ['1 día antes', 1, '09:00', at(2026, 3, 10, 9, 0), true],
    // Its moment is 23:30 of the day before: no longer lost.
    ['1 hora antes', 1, '00:30', at(2026, 3, 10, 23, 30), true],
    // Missed while nothing ran: caught up at the next pass, up to a day late.
    ['10 min antes', 0, '09:00', at(2026, 3, 10, 13, 0), true],
    ['A la hora', -1, '09:00', at(2026, 3, 10, 9, 1), false],
    ['none', 0, '09:00', at(2026, 3, 10, 9, 0), false],
  ])('%s, due in %i days at %s, at %s: %s', (remind, inDays, time, now, fires) => {
    const { tasks } = fresh(TUE);
    item(tasks, 'Dentista', { due: addDays(day(TUE), inDays), time, remind });
    setTime(now);
    startReminderScheduler()();
    expect(sayToasts().map((t) => t.title)).toEqual(fires ? ['Recordatorio: Dentista'] : []);
  });

  it('a meeting is reminded 10 minutes before while the meeting switch is on, else by its own choice', () => {
    const { meetings } = fresh(TUE);
    item(meetings, 'Daily', { due: day(TUE), time: '10:00', remind: '1 hora antes', link: 'meet.example.com/abc' });
    runFrom(at(2026, 3, 10, 8, 55), at(2026, 3, 10, 9, 5));
    expect(sayToasts()).toEqual([]);
    runFrom(at(2026, 3, 10, 9, 49), at(2026, 3, 10, 9, 51));
    expect(sayToasts().map((t) => [t.title, t.body, t.actions!.map((a) => a.label)])).toEqual([
      ['Daily en 10 minutos', 'Hoy a las 10:00', ['Unirme', 'En 10 min']],
    ]);

    const again = fresh(TUE);
    settings({ notif: { ...state().settings.notif, meet: false } });
    item(again.meetings, 'Daily', { due: day(TUE), time: '10:00', remind: '1 hora antes' });
    runFrom(at(2026, 3, 10, 9, 0), at(2026, 3, 10, 9, 1));
    expect(sayToasts().map((t) => t.title)).toEqual(['Daily en 60 minutos']);
  });

  it('fires once: not again in its window, after a restart, nor after its toast is dismissed', () => {
    const { tasks } = fresh(TUE);
    item(tasks, 'Dentista', { due: day(TUE), time: '09:00', remind: '10 min antes' });
    runFrom(at(2026, 3, 10, 8, 50), at(2026, 3, 10, 8, 52));
    dismissToast(sayToasts()[0]!.id);
    runFrom(at(2026, 3, 10, 8, 52, 30), at(2026, 3, 10, 9, 30));
    startReminderScheduler()();
    expect(sayToasts()).toEqual([]);
    expect(state().notifs).toHaveLength(1);
    expect(state().notifs[0]).toMatchObject({ title: 'Recordatorio: Dentista', body: 'Hoy a las 09:00', read: true });
  });

  it('a reminder missed while the program was closed shows at start without opening the panel; later ones open it', () => {
    const { tasks } = fresh(TUE, { hidden: true });
    item(tasks, 'Temprano', { due: day(TUE), time: '08:30', remind: 'A la hora' });
    item(tasks, 'Tarde', { due: day(TUE), time: '09:00', remind: 'A la hora' });
    setTime(at(2026, 3, 10, 8, 40));
    const stop = startReminderScheduler();
    expect(sayToasts().map((t) => t.title)).toEqual(['Recordatorio: Temprano']);
    expect(state().hidden).toBe(true);
    vi.advanceTimersByTime(20 * 60_000);
    stop();
    expect(sayToasts().map((t) => t.title)).toEqual(['Recordatorio: Temprano', 'Recordatorio: Tarde']);
    expect(state()).toMatchObject({ hidden: false, revealed: true, moodFlash: { mood: 'aviso' } });
  });

  it('drops a reminder and its toast when the item changes; clearing forgets everything', () => {
    const { tasks } = fresh(TUE);
    const a = item(tasks, 'A', { due: day(TUE), time: '09:00', remind: 'A la hora' });
    const b = item(tasks, 'B', { due: day(TUE), time: '09:00', remind: 'A la hora' });
    runFrom(at(2026, 3, 10, 9, 0), at(2026, 3, 10, 9, 0));
    expect(sayToasts()).toHaveLength(2);
    updateItem(a.id, { time: '11:00' });
    updateItem(b.id, { status: 'done' });
    runFrom(at(2026, 3, 10, 9, 0, 30), at(2026, 3, 10, 9, 0, 30));
    expect(sayToasts()).toEqual([]);
    expect(Object.keys(state().reminders)).toEqual([]);

    updateItem(a.id, { time: '09:00' });
    clearReminders();
    runFrom(at(2026, 3, 10, 9, 1), at(2026, 3, 10, 9, 1));
    expect(sayToasts().map((t) => t.title)).toEqual(['Recordatorio: A']);
  });

  it('snoozing brings the reminder back 10 minutes later with a new toast', () => {
    const { tasks } = fresh(TUE);
    item(tasks, 'Dentista', { due: day(TUE), time: '09:00', remind: 'A la hora' });
    runFrom(at(2026, 3, 10, 9, 0), at(2026, 3, 10, 9, 0));
    choose(/Dentista/, 'En 10 min');
    runFrom(at(2026, 3, 10, 9, 0, 30), at(2026, 3, 10, 9, 9, 30));
    expect(sayToasts()).toEqual([]);
    runFrom(at(2026, 3, 10, 9, 10), at(2026, 3, 10, 9, 12));
    expect(sayToasts().map((t) => t.title)).toEqual(['Recordatorio: Dentista']);
    choose(/Dentista/, 'Hecho');
    expect(Object.values(state().data.items)[0]!.done).toBe(true);
    expect(state().reminders).toEqual({});
  });
});

describe('habit nudges', () => {
  it('a routine with nudge 3 is nudged at 9, 12, 15, 18 and 21 h, once a slot, and not after it is logged', () => {
    const { routines } = fresh(TUE);
    const water = item(routines, 'Tomar agua', { goal: 8, unit: 'vasos', nudge: 3 });
    for (let t = at(2026, 3, 10, 8, 0); t <= at(2026, 3, 10, 22, 0); t += 30_000) nudgeHabits(t);
    expect(Object.keys(state().reminded).map((id) => id.split('|').slice(2).join('|'))).toEqual(
      ['0', '1', '2', '3', '4'].map((slot) => day(TUE) + '|' + slot),
    );
    // Each new slot replaced the pending nudge of the same routine.
    expect(Object.values(state().reminders)).toEqual([
      expect.objectContaining({ kind: 'habit', note: 'Vas 0 de 8 vasos hoy.', itemId: water.id }),
    ]);

    const other = fresh(at(2026, 3, 11, 9, 0));
    const read = item(other.routines, 'Leer', { nudge: 3 });
    reminderTick();
    expect(sayToasts().map((t) => [t.title, t.body, t.actions![0]!.label])).toEqual([['Hora de: Leer', 'Todavía no lo marcaste hoy.', 'Hecho']]);
    expect(state().hidden).toBe(false);
    bumpHabit(read.id, 1);
    runFrom(at(2026, 3, 11, 9, 0, 30), at(2026, 3, 11, 12, 1));
    expect(sayToasts()).toEqual([]);
  });
});

describe('morning summaries', () => {
  const texts = { day: () => 'Hoy no tenés nada anotado.', week: () => 'Semana tranquila.', news: () => '' };

  it('on Monday the weekly summary and no daily one; other days the daily one, once even after clearing', () => {
    fresh(at(2026, 3, 9, 8, 29));
    reminderTick(texts);
    expect(state().notifs).toEqual([]);
    setTime(at(2026, 3, 9, 8, 30));
    reminderTick(texts);
    reminderTick(texts);
    expect(state().notifs.map((n) => [n.id, n.title, n.body, n.ref])).toEqual([['week|2026-03-09', 'Resumen de la semana', 'Semana tranquila.', 'week']]);
    expect(sayToasts()[0]!.actions!.map((a) => a.label)).toEqual(['Ver la semana']);

    setTime(at(2026, 3, 10, 11, 59));
    reminderTick({ ...texts, news: () => 'En lo compartido hay un cambio nuevo de Ana.' });
    expect(state().notifs[0]).toMatchObject({ id: 'digest|2026-03-10', body: 'Hoy no tenés nada anotado. En lo compartido hay un cambio nuevo de Ana.' });
    dropNotices();
    reminderTick(texts);
    expect(state().notifs).toEqual([]);
  });
});
