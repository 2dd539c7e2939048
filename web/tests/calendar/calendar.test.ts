import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { setClock } from '../../src/lib/clock';
import * as A from '../../src/store/actions';
import { appStore, initialState } from '../../src/store/appStore';
import { addDay, addMonths, calRange, calTitle, stepDay, todayInView, type CalMode } from '../../src/views/calendar/calendarDates';
import { calendarEntries } from '../../src/views/calendar/calendarEntries';
import { moveOnCalendar } from '../../src/views/calendar/moveOnCalendar';

// Tuesday 15 December 2026, 10:30 local time.
const AT = new Date(2026, 11, 15, 10, 30).getTime();

beforeEach(() => {
  setClock(() => AT);
  appStore.setState(initialState());
});
afterEach(() => setClock(null));

const state = () => appStore.getState();

describe('calendar entries', () => {
  it('leaves routines and gone records out, adds notes, and sorts untimed, by time, open before done', () => {
    const work = A.addList({ name: 'Trabajo', type: 'tareas', color: 'azul' });
    const pay = A.addList({ name: 'Cobros', type: 'cobros', color: 'nada' });
    const habits = A.addList({ name: 'Hábitos', type: 'rutinas' });
    const gone = A.addList({ name: 'Vieja', type: 'tareas' });
    A.addItem(work, 'Tarde', { due: '2026-12-15', time: '18:00' });
    A.addItem(work, 'Temprano hecha', { due: '2026-12-15', time: '09:00', status: 'done' });
    A.addItem(work, 'Temprano', { due: '2026-12-15', time: '09:00' });
    A.addItem(pay, 'Factura', { due: '2026-12-15', amount: 250 });
    A.addItem(habits, 'Caminar', { due: '2026-12-15' });
    A.addItem(gone, 'De lista borrada', { due: '2026-12-15' });
    A.deleteList(gone);
    const old = A.addItem(work, 'Borrada', { due: '2026-12-15' })!;
    A.deleteItem(old.id);
    A.addItem(work, 'Fuera', { due: '2026-12-22' });
    A.addNote({ title: '', day: '2026-12-15' });
    const map = calendarEntries(state().data, '2026-12-14', '2026-12-20');
    const day = map.get('2026-12-15')!;
    expect(day.map((e) => [e.title, e.sub, e.color, e.done])).toEqual([
      ['Factura', 'Cobros · $ 250', 'violeta', false],
      ['Sin título', 'Nota', '', false],
      ['Temprano', '09:00 · Trabajo', 'azul', false],
      ['Temprano hecha', '09:00 · Trabajo', 'azul', true],
      ['Tarde', '18:00 · Trabajo', 'azul', false],
    ]);
    expect(day[1]!.kind).toBe('note');
    expect([...map.keys()]).toEqual(['2026-12-15']);
  });
});

describe('ranges, steps and titles', () => {
  it.each<[CalMode, string, number, string, string]>([
    ['day', '2026-12-15', 1, '2026-12-15', '2026-12-15'],
    ['week', '2026-12-20', 7, '2026-12-14', '2026-12-20'],
    // March 2026 starts on a Sunday and has 31 days: six weeks.
    ['month', '2026-03-10', 42, '2026-02-23', '2026-04-05'],
    // February 2027 starts on a Monday and has 28 days: four weeks.
    ['month', '2027-02-14', 28, '2027-02-01', '2027-02-28'],
    // February 2028 is a leap month starting on a Tuesday.
    ['month', '2028-02-29', 35, '2028-01-31', '2028-03-05'],
  ])('%s of %s shows %i days', (mode, day, n, first, last) => {
    const range = calRange(mode, day);
    expect([range.length, range[0], range.at(-1)]).toEqual([n, first, last]);
  });

  it.each<[CalMode, string, 1 | -1, string]>([
    ['month', '2026-01-31', 1, '2026-02-28'],
    ['month', '2028-01-31', 1, '2028-02-29'],
    ['month', '2026-12-31', 1, '2027-01-31'],
    ['month', '2027-01-15', -1, '2026-12-15'],
    ['week', '2026-12-29', 1, '2027-01-05'],
    ['day', '2027-01-01', -1, '2026-12-31'],
  ])('%s from %s by %i goes to %s', (mode, day, dir, to) => {
    expect(stepDay(mode, day, dir)).toBe(to);
  });

  it('keeps the day of the month when it fits', () => {
    expect(addMonths('2026-05-31', -1)).toBe('2026-04-30');
    expect(addMonths('2026-05-10', 14)).toBe('2027-07-10');
  });

  it.each<[CalMode, string, string, string]>([
    ['day', '2026-12-15', 'Hoy', 'Martes 15 de diciembre'],
    ['day', '2026-12-16', 'Mañana', 'Miércoles 16 de diciembre'],
    ['day', '2026-12-14', 'Ayer', 'Lunes 14 de diciembre'],
    ['day', '2026-12-20', 'Domingo 20', 'Diciembre de 2026'],
    ['week', '2026-12-17', 'Esta semana', '14 al 20 de diciembre'],
    ['week', '2026-12-21', 'La semana que viene', '21 al 27 de diciembre'],
    ['week', '2026-12-07', 'La semana pasada', '7 al 13 de diciembre'],
    ['week', '2026-11-30', 'Diciembre de 2026', '30 de noviembre al 6 de diciembre'],
    ['week', '2026-12-30', 'Diciembre de 2026', '28 de diciembre de 2026 al 3 de enero de 2027'],
    ['month', '2027-01-05', 'Enero de 2027', 'Calendario'],
  ])('%s of %s is titled «%s» under «%s»', (mode, day, title, eyebrow) => {
    expect(calTitle(mode, day)).toEqual({ title, eyebrow });
  });

  it('marks today in view and picks the day the header adds on', () => {
    expect(todayInView('week', '2026-12-20')).toBe(true);
    expect(todayInView('month', '2026-12-20')).toBe(false);
    expect(addDay('week', '2026-12-19')).toBe('2026-12-15');
    expect(addDay('week', '2026-12-24')).toBe('2026-12-21');
    expect(addDay('month', '2026-12-24')).toBe('2026-12-24');
  });
});

describe('moving on the calendar', () => {
  const setup = () => {
    const list = A.addList({ name: 'Trabajo', type: 'recordatorios' });
    return A.addItem(list, 'Llamar', { due: '2026-12-15', time: '09:30' })!.id;
  };
  const item = (id: string) => state().data.items[id]!;
  const lastToast = () => state().toasts.at(-1);

  it.each<[string, string | undefined, string, string, string]>([
    ['a week column keeps the time', undefined, '2026-12-17', '09:30', '«Llamar» pasó al jueves 17 de diciembre'],
    ['"Sin hora" clears it', '', '2026-12-16', '', '«Llamar» pasó a mañana'],
    ['an hour row sets it', '14:00', '2026-12-15', '14:00', '«Llamar» pasó a hoy a las 14:00'],
  ])('%s, and "Deshacer" puts it back', (_, time, day, after, title) => {
    const id = setup();
    moveOnCalendar('item:' + id, day, time);
    expect([item(id).due, item(id).time]).toEqual([day, after]);
    expect(lastToast()!.title).toBe(title);
    lastToast()!.actions![0]!.run();
    expect([item(id).due, item(id).time]).toEqual(['2026-12-15', '09:30']);
  });

  it('does nothing on the same day and hour, or for a gone record', () => {
    const id = setup();
    moveOnCalendar('item:' + id, '2026-12-15', '09:30');
    moveOnCalendar('item:' + id, '2026-12-15');
    moveOnCalendar('item:nadie', '2026-12-16');
    expect(state().toasts).toEqual([]);
    expect(item(id).updatedAt).toBe(AT);
  });

  it('moves a note without a day and undoes back to none', () => {
    const id = A.addNote({ title: 'Ideas' });
    moveOnCalendar('note:' + id, '2027-01-04');
    expect(state().data.notes[id]!.day).toBe('2027-01-04');
    expect(lastToast()!.title).toBe('«Ideas» pasó al lunes 4 de enero de 2027');
    lastToast()!.actions![0]!.run();
    expect(state().data.notes[id]!.day).toBeUndefined();
  });
});
