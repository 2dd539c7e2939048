import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { nowDate, setClock } from '../../src/lib/clock';
import * as A from '../../src/store/actions';
import { appStore, initialState } from '../../src/store/appStore';
import { agendaLine, agendaRows, gatherToday, greeting, quickAddLists, summaryChips, todayEyebrow } from '../../src/views/today/todayModel';

// Tuesday 10 March 2026, 13:05 local time.
const AT = new Date(2026, 2, 10, 13, 5).getTime();
const TODAY = '2026-03-10';

beforeEach(() => {
  setClock(() => AT);
  appStore.setState(initialState());
});
afterEach(() => setClock(null));

const data = () => appStore.getState().data;
const titles = (items: { title: string }[]) => items.map((i) => i.title);

describe('what Today gathers', () => {
  it('agenda by time, to-do by date then priority, routines, and the counts of the chips', () => {
    const meet = A.addList({ name: 'Reuniones', type: 'reuniones' });
    const food = A.addList({ name: 'Comidas', type: 'alimentacion' });
    const tasks = A.addList({ name: 'Casa', type: 'tareas' });
    const pay = A.addList({ name: 'Cobros', type: 'cobros' });
    const habits = A.addList({ name: 'Hábitos', type: 'rutinas' });
    const gone = A.addList({ name: 'Vieja', type: 'tareas' });
    A.addItem(meet, 'Daily', { time: '15:00', link: 'https://meet.example/x' });
    A.addItem(meet, 'Temprano', { time: '09:00', status: 'done' });
    A.addItem(meet, 'Sin hora');
    A.addItem(meet, 'Mañana', { time: '08:00', due: '2026-03-11' });
    A.addItem(food, 'Almuerzo liviano', { time: '12:30', meal: 'Almuerzo' });
    A.addItem(tasks, 'hoy baja', { due: TODAY, prio: 0 });
    A.addItem(tasks, 'hoy urgente', { due: TODAY, prio: 3 });
    A.addItem(tasks, 'atrasada', { due: '2026-03-01', prio: 0 });
    A.addItem(tasks, 'hecha', { due: TODAY, status: 'done' });
    A.addItem(tasks, 'futura', { due: '2026-03-12' });
    A.addItem(tasks, 'sin fecha');
    A.addItem(pay, 'Factura', { due: TODAY, amount: 100 });
    A.addItem(pay, 'Cobrada', { due: TODAY, status: 'done' });
    A.addItem(gone, 'de lista borrada', { due: TODAY });
    A.deleteList(gone);
    const walk = A.addItem(habits, 'Caminar')!;
    A.addItem(habits, 'Leer', { due: '2026-03-11' });
    A.toggleDone(walk.id);

    const plan = gatherToday(data(), nowDate());
    expect(titles(plan.agenda)).toEqual(['Temprano', 'Almuerzo liviano', 'Daily']);
    expect(titles(plan.todo)).toEqual(['atrasada', 'hoy urgente', 'hoy baja', 'Factura']);
    expect(titles(plan.routines)).toEqual(['Caminar']);
    expect(plan.logged).toBe(1);
    expect([plan.meetings, plan.paymentsDue]).toEqual([3, 1]);
    expect(summaryChips(plan)).toEqual(['4 pendientes', '3 reuniones', '1 cobro vence hoy']);

    const lists = data().lists;
    expect(plan.agenda.map((i) => agendaLine(i, lists[i.listId]!))).toEqual(['Reuniones', 'Comidas · Almuerzo', 'Reuniones · Videollamada']);
    expect(quickAddLists(data()).map((l) => l.name)).toEqual(['Casa', 'Cobros']);
  });

  it.each([
    [{ todo: [{}], meetings: 1, paymentsDue: 0 }, ['1 pendiente', '1 reunión']],
    [{ todo: [], meetings: 0, paymentsDue: 2 }, ['0 pendientes', '0 reuniones', '2 cobros vencen hoy']],
  ])('chips %#', (plan, chips) => expect(summaryChips(plan as never)).toEqual(chips));
});

describe('the agenda and the now line', () => {
  const entries = (...times: string[]) => times.map((time) => ({ title: time, time }) as never);
  const shape = (rows: ReturnType<typeof agendaRows>) =>
    rows.map((r) => (r.kind === 'now' ? r.text : (r.item.time as string) + (r.past ? ' past' : '')));

  it.each([
    [['09:00', '12:30', '15:00'], ['09:00 past', '12:30 past', 'Ahora · 13:05', '15:00']],
    [['08:00', '10:15'], ['08:00 past', '10:15 past', 'Ahora']],
    [['13:05', '18:00'], ['Ahora · 13:05', '13:05', '18:00']],
    [[], []],
  ])('at 13:05 with %j', (times, want) => expect(shape(agendaRows(entries(...times), nowDate()))).toEqual(want));
});

describe('header texts', () => {
  it.each([
    [8, 'Ana María', false, 'Buen día, Ana'],
    [12, 'Ana María', false, 'Buenas tardes, Ana'],
    [19, '', false, 'Buenas tardes'],
    [20, 'Ana', true, 'Buenas noches'],
  ])('at %i h, %s, local only %s', (h, name, localOnly, want) => expect(greeting(new Date(2026, 2, 10, h, 59), name, localOnly)).toBe(want));

  it('the date with the full weekday and month', () => expect(todayEyebrow(nowDate())).toBe('martes, 10 de marzo'));
});
