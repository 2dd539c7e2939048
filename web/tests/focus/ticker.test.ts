import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { MINUTE } from '../../src/focus/countdown';
import { focusControl } from '../../src/focus/focusControl';
import { startTicker } from '../../src/focus/ticker';
import { timerControl } from '../../src/focus/timerControl';
import { appStore, initialState } from '../../src/store/appStore';
import * as A from '../../src/store/actions';
import type { Timer } from '../../src/store/types';
import { FakeAudioContext } from './fakeAudio';

const T0 = new Date(2025, 5, 10, 23, 50).getTime(); // a block started here ends the next day
const state = () => appStore.getState();
const toasts = () => state().toasts.map((t) => ({ key: t.key, title: t.title, body: t.body, say: t.say }));
/** Frequencies played since the last call. */
function played(): number[] {
  const ctx = FakeAudioContext.last;
  const freqs = ctx ? ctx.notes.map((n) => n.freq) : [];
  if (ctx) ctx.notes = [];
  return freqs;
}

let stop: (() => void) | null = null;
const run = () => (stop = startTicker());
const pass = (ms: number) => vi.advanceTimersByTime(ms);

beforeAll(() => vi.stubGlobal('AudioContext', FakeAudioContext));
afterAll(() => vi.unstubAllGlobals());
beforeEach(() => {
  vi.useFakeTimers({ now: T0 });
  appStore.setState({ ...initialState(), hidden: true });
  played();
});
afterEach(() => {
  stop?.();
  stop = null;
  vi.useRealTimers();
});

const timer = (id: string, name: string, endAt: number, extra: Partial<Timer> = {}): Timer => ({
  id, name, total: 5 * MINUTE, endAt, left: null, done: false, ...extra,
});

describe('the ticker and timers', () => {
  it('timers that ended while the program was closed end at the first tick: one toast each, one tone', () => {
    appStore.setState({
      timers: [
        timer('tm1', 'Fideos', T0 - 60 * MINUTE),
        timer('tm2', 'Té', T0 - 1000),
        timer('tm3', 'Pausado', T0 - 1000, { left: 4000 }),
        timer('tm4', 'Después', T0 + 5000),
      ],
    });
    run();
    expect(state().timers.map((t) => [t.id, t.done, t.left])).toEqual([
      ['tm1', true, 0], ['tm2', true, 0], ['tm3', false, 4000], ['tm4', false, null],
    ]);
    expect(toasts()).toEqual([
      { key: 'timer:tm1', title: '¡Fideos!', body: 'Terminó el temporizador.', say: true },
      { key: 'timer:tm2', title: '¡Té!', body: 'Terminó el temporizador.', say: true },
    ]);
    expect(state().hidden).toBe(false);
    expect(state().moodFlash?.mood).toBe('aviso');
    expect(played()).toEqual([880, 1175]);
    pass(5000);
    expect(state().timers[3]!.done).toBe(true);
    expect(toasts()).toHaveLength(3);
  });

  it('"Listo" removes the timer; a finished timer is not announced again', () => {
    timerControl.add(1, 'Huevos');
    run();
    pass(MINUTE);
    expect(toasts().map((t) => t.title)).toEqual(['¡Huevos!']);
    pass(10_000);
    expect(toasts()).toHaveLength(1);
    state().toasts[0]!.actions![0]!.run();
    expect(state().timers).toEqual([]);
  });

  it('no tone with sound off; the mood flash clears once over', () => {
    A.setSettings({ notif: { ...state().settings.notif, sound: false } });
    timerControl.add(1, 'x');
    run();
    pass(MINUTE);
    expect(played()).toEqual([]);
    expect(state().moodFlash).not.toBeNull();
    pass(3000);
    expect(state().moodFlash).toBeNull();
  });

  it('stops when told', () => {
    run();
    stop!();
    timerControl.add(1, 'x');
    pass(2 * MINUTE);
    expect(state().timers[0]!.done).toBe(false);
  });
});

describe('the ticker and focus blocks', () => {
  it('a block ends into a short break, logged on the day it ended; the break ends into the next block', () => {
    const tasks = A.addList({ name: 'Tareas', type: 'tareas' });
    focusControl.setTask(A.addItem(tasks, 'Informe')!.id);
    focusControl.toggle();
    run();
    pass(25 * MINUTE);
    const end = T0 + 25 * MINUTE;
    expect(state().focus).toMatchObject({ phase: 'break', endAt: end + 5 * MINUTE, left: null, block: 1 });
    expect(state().focusLog).toEqual({ '2025-06-11': 1 });
    expect(state().hidden).toBe(false);
    expect(state().moodFlash?.mood).toBe('festeja');
    expect(played()).toEqual([784, 988, 1319]);
    expect(toasts()).toEqual([
      { key: 'focus', title: '¡Terminó el bloque de enfoque!', body: 'Informe · Ahora 5 min de descanso.', say: true },
    ]);
    pass(5 * MINUTE);
    expect(state().focus).toMatchObject({ phase: 'idle', endAt: 0, left: null, block: 2 });
    expect(played()).toEqual([880, 1175]);
    expect(toasts()).toEqual([
      { key: 'focus', title: 'Se terminó el descanso', body: 'Cuando quieras, empezá el próximo bloque.', say: true },
    ]);
  });

  it('the fourth block gets the long break; skipping it from the toast goes back to block 1', () => {
    appStore.setState({ focus: { ...state().focus, phase: 'focus', block: 4, endAt: T0 + 1000 } });
    run();
    pass(1000);
    expect(state().focus).toMatchObject({ phase: 'break', endAt: T0 + 1000 + 15 * MINUTE });
    expect(toasts()[0]!.body).toBe('Ahora 15 min de descanso.');
    state().toasts[0]!.actions![0]!.run();
    expect(state().focus).toMatchObject({ phase: 'idle', block: 1 });
  });

  it('a block that ended while the program was closed starts its break at the first tick, announced even in quiet hours', () => {
    A.setSettings({ quietUntil: T0 + 60 * MINUTE });
    appStore.setState({ focus: { ...state().focus, phase: 'focus', endAt: T0 - 3 * 60 * MINUTE } });
    run();
    expect(state().focus).toMatchObject({ phase: 'break', endAt: T0 + 5 * MINUTE });
    expect(state().focusLog).toEqual({ '2025-06-10': 1 });
    expect(toasts().map((t) => t.title)).toEqual(['¡Terminó el bloque de enfoque!']);
  });

  it('a paused block never ends; "Empezar" from a stale toast does not pause a block already started', () => {
    appStore.setState({ focus: { ...state().focus, phase: 'break', endAt: T0 + 1000 } });
    run();
    pass(1000);
    const start = state().toasts[0]!.actions![0]!;
    expect(start.label).toBe('Empezar');
    focusControl.toggle();
    focusControl.toggle(); // paused
    pass(60 * MINUTE);
    expect(state().focus).toMatchObject({ phase: 'focus', left: 25 * MINUTE });
    focusControl.toggle(); // running again
    start.run();
    expect(state().focus.left).toBeNull();
  });
});

describe('the ticker at rest', () => {
  it('keeps no timer while nothing runs, and ticks each second while something does', () => {
    run();
    expect(vi.getTimerCount()).toBe(0);
    appStore.setState({ timers: [timer('tm1', 'Fideos', T0 + 2000)] });
    expect(vi.getTimerCount()).toBe(1);
    pass(2000);
    expect(state().timers[0]!.done).toBe(true);
    // The ending's passing mood still needs the ticker; once it is over, the page rests.
    pass(3000);
    expect(state().moodFlash).toBe(null);
    expect(vi.getTimerCount()).toBe(0);
  });
});
