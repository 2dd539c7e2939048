// Named countdown timers, newest first.
import { now } from '../lib/clock';
import { newId } from '../model/data';
import { appStore } from '../store/appStore';
import type { Timer } from '../store/types';
import { MINUTE, toggled } from './countdown';

export const timerControl = {
  /** Starts a timer and answers its id; a length that is not a positive number of minutes adds nothing. */
  add(minutes: number, name = ''): string | null {
    if (!Number.isFinite(minutes) || minutes <= 0) return null;
    const total = minutes * MINUTE;
    const timer: Timer = {
      id: newId('tm'),
      name: name.trim() || `Temporizador de ${minutes} min`,
      total,
      endAt: now() + total,
      left: null,
      done: false,
    };
    appStore.setState((s) => ({ timers: [timer, ...s.timers] }));
    return timer.id;
  },

  /** Pauses or resumes a timer that has not finished. */
  toggle(id: string): void {
    appStore.setState((s) => {
      const at = now();
      let changed = false;
      const timers = s.timers.map((t) => {
        if (t.id !== id || t.done) return t;
        changed = true;
        return toggled(t, at);
      });
      return changed ? { timers } : null;
    });
  },

  remove(id: string): void {
    appStore.setState((s) => (s.timers.some((t) => t.id === id) ? { timers: s.timers.filter((t) => t.id !== id) } : null));
  },
};
