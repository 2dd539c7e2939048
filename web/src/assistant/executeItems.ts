// Orders that write things down: tasks, reminders, notes and habit steps.
import { escapeText } from '../model/noteText';
import { validDate, validTime } from '../model/sanitize';
import { playTone } from '../focus/tone';
import { getRecord } from '../model/data';
import { localDate } from '../model/dates';
import { habitCount, habitGoal, habitStep, streakDays } from '../model/habits';
import type { List, ListType } from '../model/types';
import { addItem, bumpHabit, flashMood, saveAsNote } from '../store/actions';
import { appStore } from '../store/appStore';
import { readRecord } from '../store/records';
import { activeLists } from '../store/selectors';
import type { Command } from './command';
import { describeCommand } from './describe';
import { findHabit } from './findHabit';
import { done, failed, type CommandOutcome } from './outcome';

type Of<K extends Command['kind']> = Extract<Command, { kind: K }>;

/** A text field of an order that may come from an AI answer. */
export function textOf(value: unknown): string {
  return typeof value === 'string' ? value.trim() : '';
}

const NOT_UNDERSTOOD = failed('No entendí', '');

function firstListOf(types: readonly ListType[]): List | undefined {
  const lists = activeLists(appStore.getState().data);
  for (const type of types) {
    const list = lists.find((l) => l.type === type);
    if (list) return list;
  }
  return undefined;
}

function namedList(id: unknown): List | undefined {
  if (typeof id !== 'string' || !id) return undefined;
  const list = getRecord(appStore.getState().data.lists, id);
  return list && list.deleted !== true ? list : undefined;
}

function when(command: { due: unknown; time: unknown }): { due: string | null; time: string; remind: string } {
  const time = validTime(command.time);
  return { due: validDate(command.due), time, remind: time ? 'A la hora' : 'none' };
}

export function executeTask(command: Of<'task'>): CommandOutcome {
  const title = textOf(command.title);
  if (!title) return NOT_UNDERSTOOD;
  const list = namedList(command.list) ?? firstListOf(['tareas', 'trabajos', 'personalizada']);
  if (!list) return failed('Sin lista', 'Creá una lista de tareas primero.');
  addItem(list.id, title, when(command));
  return done('Anotado', `${title} · en ${list.name}`);
}

export function executeReminder(command: Of<'reminder'>): CommandOutcome {
  const title = textOf(command.title);
  if (!title) return NOT_UNDERSTOOD;
  const list = firstListOf(['recordatorios', 'tareas', 'personalizada']);
  if (!list) return failed('Sin lista', 'Creá una lista de recordatorios primero.');
  const fields = when(command);
  fields.due ??= localDate();
  addItem(list.id, title, fields);
  const described = describeCommand({ kind: 'reminder', title, due: fields.due, time: fields.time });
  return done('Listo', described.replace(/^Recordatorio: /, ''));
}

export function executeNote(command: Of<'note'>): CommandOutcome {
  const text = textOf(command.text);
  if (!text) return NOT_UNDERSTOOD;
  saveAsNote(text, escapeText);
  return done('Guardado', 'Nota nueva');
}

export function executeHabit(command: Of<'habit'>): CommandOutcome {
  const query = textOf(command.query);
  const habit = findHabit(appStore.getState().data, query);
  if (!habit) return failed('No lo encontré', `No tenés un hábito para «${query}». Crealo en Rutinas.`);
  const given = typeof command.amount === 'number' && Number.isFinite(command.amount) ? command.amount : 0;
  const reached = bumpHabit(habit.id, given > 0 ? given : habitStep(habit));
  const item = readRecord('items', habit.id) ?? habit;
  if (reached) {
    flashMood('festeja', 3500);
    if (appStore.getState().settings.notif.sound) playTone('fin');
    const streak = streakDays(item.log);
    return done('¡Meta!', `${item.title} · racha de ${streak} ${streak === 1 ? 'día' : 'días'}`);
  }
  const goal = habitGoal(item);
  const progress = goal > 1 ? ` · ${habitCount(item)}/${goal}${item.unit ? ' ' + item.unit : ''}` : '';
  return done('Sumado', item.title + progress);
}
