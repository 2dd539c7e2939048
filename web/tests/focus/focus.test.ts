import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { MINUTE, remainingMs } from '../../src/focus/countdown';
import { focusControl } from '../../src/focus/focusControl';
import { timerControl } from '../../src/focus/timerControl';
import { formatClock, parseTimerText } from '../../src/focus/timerText';
import { setClock } from '../../src/lib/clock';
import { appStore, idleFocus, initialState } from '../../src/store/appStore';

const T0 = new Date(2025, 5, 10, 12).getTime();
let clock = T0;
const focus = () => appStore.getState().focus;
const timers = () => appStore.getState().timers;

beforeEach(() => {
  clock = T0;
  setClock(() => clock);
  appStore.setState(initialState());
});
afterEach(() => setClock(null));

describe('parseTimerText', () => {
  it.each([
    ['Fideos 8 min', { name: 'Fideos', minutes: 8 }],
    ['1,5 h', { name: '', minutes: 90 }],
    ['  Té 3  ', { name: 'Té', minutes: 3 }],
    ['Pizza 12MINUTOS', { name: 'Pizza', minutes: 12 }],
    ['Horno 2 hs', { name: 'Horno', minutes: 120 }],
    ['Lavar 0.5 Hora', { name: 'Lavar', minutes: 30 }],
    ['Paso 2 de 10 m', { name: 'Paso 2 de', minutes: 10 }],
    ['24 horas', { name: '', minutes: 1440 }],
    ['25 horas', null],
    ['Fideos 0 min', null],
    ['Fideos', null],
    ['Fideos 8 segundos', null],
    ['', null],
  ])('%j', (text, want) => expect(parseTimerText(text)).toEqual(want));
});

describe('formatClock', () => {
  it.each([
    [0, '00:00'],
    [61_000, '01:01'],
    [60_001, '01:01'],
    [3_600_000, '1:00:00'],
    [36_061_000, '10:01:01'],
    [-5000, '00:00'],
    [Number.NaN, '00:00'],
  ])('%d ms is %s', (ms, text) => expect(formatClock(ms)).toBe(text));
});

describe('focusControl', () => {
  it('pausing with 3 minutes left and resuming 10 minutes later ends the block 3 minutes after the resume', () => {
    focusControl.toggle();
    expect(focus()).toMatchObject({ phase: 'focus', endAt: T0 + 25 * MINUTE, left: null });
    clock += 22 * MINUTE;
    focusControl.toggle();
    expect(focus().left).toBe(3 * MINUTE);
    clock += 10 * MINUTE;
    expect(remainingMs(focus())).toBe(3 * MINUTE);
    focusControl.toggle();
    expect(focus()).toMatchObject({ phase: 'focus', endAt: clock + 3 * MINUTE, left: null });
  });

  it('stop keeps the lengths and the task; block goes back to 1', () => {
    focusControl.setLen(50);
    focusControl.setTask('i1');
    appStore.setState({ focus: { ...focus(), phase: 'break', block: 3, endAt: T0 + 1000 } });
    focusControl.stop();
    expect(focus()).toEqual({ ...idleFocus(), len: 50, taskId: 'i1' });
  });

  it('setLen ignores a length that is not a positive number', () => {
    for (const bad of [0, -5, Number.NaN, Number.POSITIVE_INFINITY]) focusControl.setLen(bad);
    expect(focus().len).toBe(25);
  });

  it.each([
    [2, 3],
    [4, 1],
  ])('skipping the break after block %i goes to block %i; outside a break it does nothing', (block, next) => {
    appStore.setState({ focus: { ...focus(), phase: 'break', block, endAt: T0 + MINUTE } });
    focusControl.skipBreak();
    expect(focus()).toMatchObject({ phase: 'idle', endAt: 0, left: null, block: next });
    focusControl.skipBreak();
    expect(focus().block).toBe(next);
  });
});

describe('timerControl', () => {
  it('adds newest first with a default name, pauses and resumes keeping the time left, removes', () => {
    const a = timerControl.add(8, '  Fideos ')!;
    const b = timerControl.add(2.5, '  ')!;
    expect(timers().map((t) => t.name)).toEqual(['Temporizador de 2.5 min', 'Fideos']);
    expect(timers()[1]).toMatchObject({ id: a, total: 8 * MINUTE, endAt: T0 + 8 * MINUTE, left: null, done: false });
    expect(a.startsWith('tm')).toBe(true);
    clock += MINUTE;
    timerControl.toggle(a);
    clock += 30 * MINUTE;
    timerControl.toggle(a);
    expect(timers()[1]).toMatchObject({ endAt: clock + 7 * MINUTE, left: null });
    timerControl.remove(b);
    expect(timers().map((t) => t.id)).toEqual([a]);
  });

  it('a bad length adds nothing; a finished timer is not toggled', () => {
    expect(timerControl.add(Number.NaN, 'x')).toBeNull();
    expect(timerControl.add(0, 'x')).toBeNull();
    expect(timers()).toEqual([]);
    appStore.setState({ timers: [{ id: 'tm1', name: 'x', total: 1, endAt: T0, left: 0, done: true }] });
    const before = timers();
    timerControl.toggle('tm1');
    expect(timers()).toBe(before);
  });
});
