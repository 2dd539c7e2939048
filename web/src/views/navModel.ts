// What the navigation shows, computed from the state.
import { TASKY } from '../model/constants';
import { getRecord } from '../model/data';
import { agoText, localDate, minutesOfDay } from '../model/dates';
import { nowDate, now } from '../lib/clock';
import { activeItems } from '../store/selectors';
import { remainingMs } from '../focus/countdown';
import { formatClock } from '../focus/timerText';
import type { AppData, Item } from '../model/types';
import type { AppState } from '../store/types';

export interface TodaySummary {
  /** Open items of task-like lists due today or earlier. */
  due: number;
  total: number;
  done: number;
  next: Item | null;
}

export function todaySummary(data: AppData, date = nowDate()): TodaySummary {
  const today = localDate(date);
  const nowMinutes = date.getHours() * 60 + date.getMinutes();
  let due = 0;
  let total = 0;
  let done = 0;
  let next: Item | null = null;
  for (const item of activeItems(data)) {
    const type = getRecord(data.lists, item.listId)?.type;
    if (!item.done && type && TASKY.includes(type) && item.due && item.due <= today) due++;
    if (item.due === today) {
      total++;
      if (item.done) done++;
    }
    if (type === 'reuniones' && !item.done && item.due === today && item.time && minutesOfDay(item.time) >= nowMinutes - 30) {
      if (!next || minutesOfDay(item.time) < minutesOfDay(next.time)) next = item;
    }
  }
  return { due, total, done, next };
}

export function badgeText(n: number): string {
  return n > 9 ? '9+' : String(n);
}

/** mm:ss, or h:mm:ss with hours; a part of a second counts as a whole one. */
export const clockText = formatClock;

export interface RunningTimer {
  label: string;
  left: number;
}

export function runningTimer(s: Pick<AppState, 'focus' | 'timers'>, at = now()): RunningTimer | null {
  if (s.focus.phase !== 'idle') {
    return { label: s.focus.phase === 'focus' ? 'Enfoque' : 'Descanso', left: remainingMs(s.focus, at) };
  }
  let best: RunningTimer | null = null;
  for (const t of s.timers) {
    if (t.done) continue;
    const left = remainingMs(t, at);
    if (!best || left < best.left) best = { label: t.name, left };
  }
  return best;
}

export function syncLabel(s: Pick<AppState, 'sync' | 'syncFix' | 'syncAt'>): string {
  switch (s.sync) {
    case 'syncing':
      return 'Sincronizando…';
    case 'paused':
      return 'Sincronización en pausa';
    case 'offline':
      return 'Sin conexión · se guarda en este equipo';
    case 'error':
      return s.syncFix === 'scope' ? 'Falta un permiso de Google' : s.syncFix === 'login' ? 'Hay que volver a entrar' : 'No se pudo sincronizar';
    case 'local':
      return 'Solo en este equipo';
    default:
      return s.syncAt ? 'Sincronizado · ' + agoText(s.syncAt) : 'Sincronizado';
  }
}
