// Which mood the mascot shows: the first that applies of what the program is doing.
import { isTaskLike } from '../assistant/answerParts';
import { isRunning } from '../focus/countdown';
import { now, nowDate } from '../lib/clock';
import { localDate } from '../model/dates';
import { activeItems } from '../store/selectors';
import type { AppData } from '../model/types';
import type { AppState } from '../store/types';
import type { Mood } from './moods';

type MoodState = Pick<AppState, 'voice' | 'asking' | 'moodFlash' | 'timers' | 'focus' | 'data'>;

const TIRED_AT = 5;
const WAKE_HOUR = 6;

/** Open items of task-like lists due before today. */
export function overdueCount(data: AppData, today = localDate()): number {
  return activeItems(data).filter((item) => !item.done && !!item.due && item.due < today && isTaskLike(data, item)).length;
}

export function currentMood(s: MoodState, at = now(), date = nowDate()): Mood | string {
  if (s.voice === 'listening') return 'escucha';
  if (s.voice === 'thinking' || s.asking) return 'piensa';
  if (s.voice === 'speaking') return 'habla';
  if (s.moodFlash && s.moodFlash.until > at) return s.moodFlash.mood;
  if (s.timers.some((t) => t.done)) return 'aviso';
  if (s.focus.phase === 'focus') return isRunning(s.focus) ? 'concentrado' : 'contento';
  if (s.focus.phase === 'break') return 'feliz';
  if (date.getHours() < WAKE_HOUR) return 'duerme';
  if (overdueCount(s.data, localDate(date)) >= TIRED_AT) return 'cansado';
  return 'contento';
}
