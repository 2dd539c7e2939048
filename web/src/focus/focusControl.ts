// The operations on the focus block: start, pause and resume, stop, skip a break.
import { now } from '../lib/clock';
import { appStore, idleFocus } from '../store/appStore';
import type { FocusState } from '../store/types';
import { MINUTE, toggled } from './countdown';

function change(fn: (f: FocusState) => Partial<FocusState> | null): void {
  appStore.setState((s) => {
    const patch = fn(s.focus);
    return patch ? { focus: { ...s.focus, ...patch } } : null;
  });
}

/** The block after `block` in the cycle of four. */
export function nextBlock(block: number): number {
  return block >= 4 ? 1 : block + 1;
}

export const focusControl = {
  /** A length that is not a positive number of minutes is ignored. */
  setLen(minutes: number): void {
    if (Number.isFinite(minutes) && minutes > 0) change(() => ({ len: minutes }));
  },

  setTask(itemId: string | null): void {
    change(() => ({ taskId: itemId }));
  },

  /** Idle: starts a block. Otherwise pauses the running phase or resumes the paused one. */
  toggle(): void {
    change((f) => {
      const at = now();
      if (f.phase === 'idle') return { phase: 'focus', endAt: at + f.len * MINUTE, left: null };
      return toggled(f, at);
    });
  },

  stop(): void {
    change((f) => ({ ...idleFocus(), len: f.len, brk: f.brk, longBrk: f.longBrk, taskId: f.taskId }));
  },

  // Only a break can be skipped: a stale "Saltear descanso" pressed after the
  // break ended on its own must not advance the block a second time.
  skipBreak(): void {
    change((f) => (f.phase === 'break' ? { phase: 'idle', endAt: 0, left: null, block: nextBlock(f.block) } : null));
  },
};
