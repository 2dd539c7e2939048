// The island's ticker: one short line of what is going on.
import { isTaskLike } from '../assistant/answerParts';
import { isRunning, remainingMs } from '../focus/countdown';
import { formatClock } from '../focus/timerText';
import { now } from '../lib/clock';
import { localDate } from '../model/dates';
import { activeItems } from '../store/selectors';
import type { AppState } from '../store/types';

export interface IslandSummary {
  right: string;
  ticking: boolean;
  brk: boolean;
}

type SummaryState = Pick<AppState, 'voice' | 'okFlash' | 'focus' | 'timers' | 'data'>;

export function islandSummary(s: SummaryState, at = now(), today = localDate()): IslandSummary {
  const brk = s.focus.phase === 'break';
  if (s.voice === 'listening') return { right: 'Te escucho…', ticking: false, brk };
  if (s.voice === 'thinking') return { right: 'Pensando…', ticking: false, brk };
  if (s.okFlash && s.okFlash.until > at) {
    const mark = s.okFlash.word.startsWith('No ') ? '' : '✓ ';
    return { right: mark + s.okFlash.word, ticking: false, brk };
  }
  if (s.focus.phase !== 'idle') return { right: formatClock(remainingMs(s.focus, at)), ticking: isRunning(s.focus), brk };
  const open = s.timers.filter((t) => !t.done);
  if (open.length) {
    const next = open.reduce((a, b) => (remainingMs(b, at) < remainingMs(a, at) ? b : a));
    return { right: formatClock(remainingMs(next, at)), ticking: isRunning(next), brk };
  }
  const due = activeItems(s.data).filter((item) => !item.done && !!item.due && item.due <= today && isTaskLike(s.data, item)).length;
  return { right: due ? 'Hoy · ' + due : 'Hoy', ticking: false, brk };
}
