import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { setClock } from '../../src/lib/clock';
import * as A from '../../src/store/actions';
import { appStore, idleFocus, initialState } from '../../src/store/appStore';
import { initials } from '../../src/ui/initials';
import { badgeText, clockText, runningTimer, syncLabel, todaySummary } from '../../src/views/navModel';

const T0 = new Date(2025, 5, 10, 10, 0).getTime();

beforeEach(() => {
  setClock(() => T0);
  appStore.setState(initialState());
});
afterEach(() => setClock(null));

describe('navigation texts', () => {
  it.each([[0, '0'], [9, '9'], [10, '9+']])('badge %i', (n, t) => expect(badgeText(n)).toBe(t));
  it.each([[0, '00:00'], [1, '00:01'], [59_001, '01:00'], [3_600_000, '1:00:00'], [3_725_000, '1:02:05']])('clock %i', (ms, t) =>
    expect(clockText(ms)).toBe(t),
  );
  it.each([
    ['syncing', null, 0, 'Sincronizando…'],
    ['error', 'scope', 0, 'Falta un permiso de Google'],
    ['error', 'login', 0, 'Hay que volver a entrar'],
    ['error', null, 0, 'No se pudo sincronizar'],
    ['local', null, 0, 'Solo en este equipo'],
    ['ok', null, 0, 'Sincronizado'],
    ['ok', null, T0 - 120_000, 'Sincronizado · hace 2 min'],
  ] as const)('sync %s %s', (sync, syncFix, syncAt, t) => expect(syncLabel({ sync, syncFix, syncAt })).toBe(t));
  it.each([['Ana María Pérez', 'AM'], ['', 'B'], [null, 'B'], ['lucía', 'L']])('initials of %s', (n, t) => expect(initials(n)).toBe(t));
});

describe('today summary and timers', () => {
  it('counts due, today and the next meeting no earlier than 30 minutes ago', () => {
    const tasks = A.addList({ name: 'T', type: 'tareas' });
    const meet = A.addList({ name: 'R', type: 'reuniones' });
    const a = A.addItem(tasks, 'a', { due: '2025-06-09' })!;
    A.addItem(tasks, 'b', { due: '2025-06-10' });
    A.addItem(tasks, 'c', { due: '2025-06-10', status: 'done' });
    A.addItem(meet, 'early', { time: '09:20' });
    A.addItem(meet, 'soon', { time: '09:40' });
    A.addItem(meet, 'later', { time: '11:00' });
    const s = todaySummary(appStore.getState().data, new Date(T0));
    expect(s.due).toBe(2);
    expect([s.done, s.total]).toEqual([1, 5]);
    expect(s.next?.title).toBe('soon');
    expect(a.due).toBe('2025-06-09');
  });

  it('a focus block wins over timers; else the timer with least time left', () => {
    const timers = [
      { id: '1', name: 'Fideos', total: 1, endAt: T0 + 480_000, left: null, done: false },
      { id: '2', name: 'Té', total: 1, endAt: 0, left: 60_000, done: false },
    ];
    expect(runningTimer({ focus: idleFocus(), timers }, T0)).toEqual({ label: 'Té', left: 60_000 });
    expect(runningTimer({ focus: { ...idleFocus(), phase: 'break', endAt: T0 + 5000 }, timers }, T0)).toEqual({ label: 'Descanso', left: 5000 });
    expect(runningTimer({ focus: idleFocus(), timers: [] }, T0)).toBeNull();
  });
});
