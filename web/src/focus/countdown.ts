// The shared arithmetic of focus blocks and timers: both keep an absolute end
// time while running and the time left while paused, so a countdown keeps
// going while the program is closed.
import { now } from '../lib/clock';
import type { FocusState } from '../store/types';

export const MINUTE = 60_000;

export interface Countdown {
  endAt: number;
  left: number | null;
}

export function remainingMs(c: Countdown, at = now()): number {
  return c.left ?? Math.max(0, c.endAt - at);
}

export function isRunning(c: Countdown): boolean {
  return c.left === null && c.endAt > 0;
}

/** The length of the focus state's current phase, in ms. */
export function phaseLength(f: FocusState): number {
  if (f.phase === 'break') return (f.block >= 4 ? f.longBrk : f.brk) * MINUTE;
  return f.len * MINUTE;
}

/** Pauses a running countdown or resumes a paused one. */
export function toggled<C extends Countdown>(c: C, at = now()): C {
  if (c.left !== null) return { ...c, endAt: at + c.left, left: null };
  return { ...c, left: Math.max(0, c.endAt - at) };
}
