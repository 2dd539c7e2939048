// Orders about time: timers, focus blocks and quiet hours.
import { focusControl } from '../focus/focusControl';
import { timerControl } from '../focus/timerControl';
import { capitalizeFirst, normalize } from '../lang';
import { now } from '../lib/clock';
import { addDays, atLocalTime, localDate } from '../model/dates';
import { validDate, validTime } from '../model/sanitize';
import { endQuiet, setQuietUntil } from '../notify/quiet';
import { untilText } from '../notify/timeTexts';
import { appStore } from '../store/appStore';
import { activeItems } from '../store/selectors';
import type { Command } from './command';
import { formatMinutes } from './describe';
import { textOf } from './executeItems';
import { done, failed, type CommandOutcome } from './outcome';

type Of<K extends Command['kind']> = Extract<Command, { kind: K }>;

const MINUTE = 60_000;

function positiveMinutes(value: unknown): number | null {
  return typeof value === 'number' && Number.isFinite(value) && value > 0 ? value : null;
}

export function executeTimer(command: Of<'timer'>): CommandOutcome {
  const minutes = positiveMinutes(command.minutes);
  if (minutes === null) return failed('No entendí', '');
  const name = textOf(command.name);
  timerControl.add(minutes, name);
  return done('Temporizador', formatMinutes(minutes) + (name ? ' · ' + name : ''));
}

export function executeFocus(command: Of<'focus'>): CommandOutcome {
  const minutes = positiveMinutes(command.minutes);
  if (minutes !== null) focusControl.setLen(Math.min(120, Math.max(5, Math.round(minutes))));
  const task = textOf(command.task);
  if (task) {
    const wanted = normalize(task);
    const item = activeItems(appStore.getState().data).find((i) => !i.done && normalize(i.title).includes(wanted));
    if (item) focusControl.setTask(item.id);
  }
  const focus = appStore.getState().focus;
  if (focus.phase === 'idle') focusControl.toggle();
  return done('Enfocado', `${focus.len} min` + (task ? ' · ' + task : ''));
}

export function executeFocusStop(): CommandOutcome {
  focusControl.stop();
  return done('Listo', 'Enfoque terminado');
}

/** When quiet hours asked for by the order end. */
function quietEnd(command: Of<'quiet'>, at: number): number {
  const minutes = positiveMinutes(command.minutes);
  const time = validTime(command.time);
  if (minutes !== null || !time) return at + (minutes ?? 60) * MINUTE;
  const due = validDate(command.due);
  if (due) return atLocalTime(due, time);
  const today = localDate(new Date(at));
  const end = atLocalTime(today, time);
  return end > at ? end : atLocalTime(addDays(today, 1), time);
}

export function executeQuiet(command: Of<'quiet'>): CommandOutcome {
  if (command.minutes === 0) {
    endQuiet();
    return done('Listo', 'Vuelvo a avisarte de todo');
  }
  const at = now();
  const end = quietEnd(command, at);
  setQuietUntil(end);
  return done('No molestar', capitalizeFirst(untilText(end, at)) + '. Los avisos te esperan en la campanita.');
}
