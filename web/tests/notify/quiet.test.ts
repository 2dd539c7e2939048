import { afterEach, describe, expect, it, vi } from 'vitest';
import { addNotif } from '../../src/notify/notices';
import { endQuiet, quietChoice, quietLabel, quietMenu } from '../../src/notify/quiet';
import { inQuietSchedule, isQuietNow } from '../../src/notify/quietSchedule';
import { reminderTick } from '../../src/notify/scheduler';
import { untilText } from '../../src/notify/timeTexts';
import { focusControl } from '../../src/focus/focusControl';
import type { QuietSettings } from '../../src/store/types';
import { at, fresh, item, sayToasts, setTime, settings, state } from './fixture';

afterEach(() => vi.useRealTimers());

const WEEKDAYS = [0, 1, 2, 3, 4];
const quiet = (over: Partial<QuietSettings> = {}): QuietSettings => ({ on: true, from: '23:00', to: '08:00', days: WEEKDAYS, focus: false, ...over });

describe('the quiet schedule', () => {
  // 2026-03-13 is a Friday.
  it.each([
    ['Saturday 01:00 belongs to Friday night', quiet(), at(2026, 3, 14, 1, 0), true],
    ['Monday 01:00 belongs to Sunday night', quiet(), at(2026, 3, 16, 1, 0), false],
    ['Friday 23:00', quiet(), at(2026, 3, 13, 23, 0), true],
    ['Saturday 23:30', quiet(), at(2026, 3, 14, 23, 30), false],
    ['Tuesday 08:00 is already over', quiet(), at(2026, 3, 10, 8, 0), false],
    ['switched off', quiet({ on: false }), at(2026, 3, 14, 1, 0), false],
    ['the same from and to', quiet({ from: '08:00' }), at(2026, 3, 10, 8, 0), false],
    ['a daytime period on a weekday', quiet({ from: '13:00', to: '15:00' }), at(2026, 3, 10, 14, 59), true],
    ['a daytime period on Saturday', quiet({ from: '13:00', to: '15:00' }), at(2026, 3, 14, 14, 0), false],
  ])('%s: %s', (_, q, now, expected) => {
    expect(inQuietSchedule(q, now)).toBe(expected);
  });

  it('ending it skips the rest of the period up to 08:00 local, also on the nights the clocks change', () => {
    // Europe/Madrid moves its clocks on 2026-03-29 (forward) and 2026-10-25 (back).
    for (const [now, label] of [
      [at(2026, 3, 29, 1, 30), 'hasta las 8:00'],
      [at(2026, 10, 24, 23, 30), 'hasta mañana a las 8:00'],
    ] as const) {
      fresh(now);
      settings({ quiet: quiet({ days: [0, 1, 2, 3, 4, 5, 6] }) });
      expect(quietLabel(now)).toBe(label);
      endQuiet();
      const skip = new Date(state().settings.quietSkip!);
      expect([skip.getHours(), skip.getMinutes()]).toEqual([8, 0]);
      expect(isQuietNow(state(), skip.getTime() - 1)).toBe(false);
      // The next night's period holds again.
      expect(isQuietNow(state(), skip.getTime() + 15 * 3_600_000)).toBe(true);
    }
  });

  it('holds during a running focus block when asked to, not while it is paused', () => {
    fresh(at(2026, 3, 10, 10, 0));
    settings({ quiet: quiet({ on: false, focus: true }) });
    focusControl.toggle();
    expect([isQuietNow(state()), quietLabel()]).toEqual([true, 'mientras dure el bloque de enfoque']);
    focusControl.toggle();
    expect([isQuietNow(state()), quietLabel()]).toEqual([false, null]);
  });
});

describe('quiet choices and held notices', () => {
  it('offers one hour, three hours and tomorrow morning', () => {
    fresh(at(2026, 3, 10, 22, 30));
    expect(quietMenu().options).toEqual([
      { key: '1h', label: 'Por 1 hora', sub: 'hasta las 23:30' },
      { key: '3h', label: 'Por 3 horas', sub: 'hasta mañana a la 1:30' },
      { key: 'am', label: 'Hasta mañana', sub: 'a las 8:00' },
    ]);
    quietChoice('am');
    expect(state().settings.quietUntil).toBe(at(2026, 3, 11, 8, 0));
    expect(state().toasts.map((t) => [t.title, t.body])).toEqual([['No molestar hasta mañana a las 8:00', 'Los avisos te esperan en la campanita.']]);
    expect(untilText(at(2026, 3, 13, 7, 5), at(2026, 3, 10, 22, 30))).toBe('hasta el 13/3 a las 7:05');
  });

  it('keeps notices and reminders silent while quiet, then one toast counts them', () => {
    const { tasks } = fresh(at(2026, 3, 10, 22, 0), { hidden: true });
    settings({ quiet: quiet({ from: '22:00', to: '07:00' }) });
    item(tasks, 'Sacar la basura', { due: '2026-03-10', time: '22:30', remind: 'A la hora' });
    addNotif({ kind: 'info', title: 'Hola' }, { say: true });
    setTime(at(2026, 3, 10, 22, 30));
    reminderTick();
    expect(sayToasts()).toEqual([]);
    expect(state().hidden).toBe(true);
    expect(state().notifs.map((n) => [n.title, n.read])).toEqual([
      ['Recordatorio: Sacar la basura', false],
      ['Hola', false],
    ]);
    expect(state().settings.quietHeld).toBe(2);

    setTime(at(2026, 3, 11, 7, 0));
    reminderTick();
    reminderTick();
    expect(sayToasts().map((t) => [t.title, t.body, t.actions!.map((a) => a.label)])).toEqual([
      ['Terminó No molestar', 'Te guardé 2 avisos en la campanita.', ['Ver', 'Entendido']],
    ]);
    expect(state().settings.quietHeld).toBe(0);
    expect(state().reminders).toEqual({});

    sayToasts()[0]!.actions![0]!.run();
    expect(state()).toMatchObject({ hidden: false, view: 'settings', settingsTab: 'history' });
  });

  it('ending quiet by hand tells at once, in the singular for one', () => {
    fresh(at(2026, 3, 10, 12, 0));
    quietChoice('1h');
    addNotif({ kind: 'info', title: 'Hola' }, { say: true });
    quietChoice('end');
    expect(sayToasts().map((t) => t.body)).toEqual(['Te guardé un aviso en la campanita.']);
    expect(isQuietNow(state())).toBe(false);
  });
});
