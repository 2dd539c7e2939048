// What an item row shows under its title (its chips, by list type), its
// amount at the end, and the progress of a routine with a daily goal.
import { WEEKDAY_LETTERS } from '../../model/constants';
import { dayLabel, daysFromToday, formatMoney, localDate, weekDates } from '../../model/dates';
import { habitCount, habitGoal, habitLogged, habitStep, streakDays } from '../../model/habits';
import type { Item, ListType } from '../../model/types';

export type ChipTone = 'late' | 'today' | 'ok';

export interface WeekDay {
  date: string;
  letter: string;
  lit: boolean;
  today: boolean;
}

export interface Chip {
  key: string;
  text: string;
  icon?: string;
  tone?: ChipTone;
  /** Only for the routine's week strip. */
  week?: WeekDay[];
}

/** Monday to Sunday of the current week, lit where the log holds the day. */
export function weekStrip(log: readonly string[]): WeekDay[] {
  const today = localDate();
  return weekDates().map((date, i) => ({ date, letter: WEEKDAY_LETTERS[i]!, lit: log.includes(date), today: date === today }));
}

function dateTone(days: number | null, open: boolean): ChipTone | undefined {
  if (!open || days == null) return undefined;
  if (days < 0) return 'late';
  return days === 0 ? 'today' : undefined;
}

const withTime = (label: string, time: string) => (time ? `${label} · ${time}` : label);

/** The type chips of an item row, in order (the list chip and the tags are the row's). */
export function itemChips(item: Item, type: ListType): Chip[] {
  const chips: Chip[] = [];
  const days = daysFromToday(item.due);
  const open = !item.done;

  if (type === 'reuniones') {
    if (item.due) {
      chips.push({ key: 'date', icon: 'clock', text: withTime(dayLabel(item.due), item.time), tone: days === 0 && open ? 'today' : undefined });
    }
    if (item.link) chips.push({ key: 'link', icon: 'video', text: 'Videollamada' });
    if (item.people) chips.push({ key: 'people', icon: 'users', text: String(item.people) });
    return chips;
  }

  if (type === 'rutinas') {
    const log = Array.isArray(item.log) ? item.log : [];
    chips.push({ key: 'repeat', icon: 'repeat', text: item.repeat || 'Sin repetir' });
    chips.push({ key: 'streak', icon: 'flame', text: `${streakDays(log)} días` });
    chips.push({ key: 'week', text: '', week: weekStrip(log) });
    return chips;
  }

  if (type === 'alimentacion') {
    chips.push({ key: 'meal', icon: 'utensils', text: item.meal || 'Comida' });
    if (item.time) chips.push({ key: 'time', icon: 'clock', text: item.time });
    return chips;
  }

  if (item.due) {
    const icon = type === 'recordatorios' ? 'bell' : 'calendar';
    if (type === 'cobros') {
      const label = dayLabel(item.due);
      if (item.done) chips.push({ key: 'date', icon, text: 'Cobrado', tone: 'ok' });
      else if (days != null && days < 0) chips.push({ key: 'date', icon, text: `Vencido · ${label}`, tone: 'late' });
      else chips.push({ key: 'date', icon, text: `Vence ${label.toLowerCase()}`, tone: dateTone(days, open) });
    } else {
      chips.push({ key: 'date', icon, text: withTime(dayLabel(item.due), item.time), tone: dateTone(days, open) });
    }
  }
  if ((type === 'tareas' || type === 'trabajos') && item.status === 'doing') chips.push({ key: 'doing', icon: 'play', text: 'En curso' });
  if ((type === 'trabajos' || type === 'cobros') && item.client) chips.push({ key: 'client', icon: 'user', text: item.client });
  if (type === 'economia' && item.cat) chips.push({ key: 'cat', icon: 'pieChart', text: item.cat });
  if (item.prio === 3) chips.push({ key: 'prio', icon: 'flag', text: 'Urgente' });
  else if (item.prio === 2) chips.push({ key: 'prio', icon: 'flag', text: 'Alta' });
  const subs = Array.isArray(item.subs) ? item.subs : [];
  if (subs.length) chips.push({ key: 'subs', icon: 'squareCheck', text: `${subs.filter((s) => s.done).length}/${subs.length}` });
  const files = Array.isArray(item.files) ? item.files.length : 0;
  if (files) chips.push({ key: 'files', icon: 'paperclip', text: String(files) });
  return chips;
}

const hasAmount = (item: Item) => typeof item.amount === 'number' && Number.isFinite(item.amount);

/** The amount that ends a row of a payment or a money movement, or the empty text. */
export function amountText(item: Item, type: ListType): string {
  if (!hasAmount(item)) return '';
  if (type === 'cobros') return formatMoney(item.amount);
  if (type === 'economia') return `${item.kind === 'in' ? '+' : '\u2212'} ${formatMoney(item.amount).slice(2)}`;
  return '';
}

export interface HabitMeter {
  count: number;
  goal: number;
  /** "<count>/<goal>" and the unit when there is one. */
  text: string;
  pips: number;
  lit: number;
  step: number;
  /** Whether the plus button shows: today is not logged yet. */
  canBump: boolean;
}

/** The progress line of a routine whose daily goal is over 1; null otherwise. */
export function habitMeter(item: Item): HabitMeter | null {
  const goal = habitGoal(item);
  if (goal <= 1) return null;
  const count = habitCount(item);
  const pips = Math.min(goal, 12);
  const unit = typeof item.unit === 'string' ? item.unit.trim() : '';
  return {
    count,
    goal,
    text: `${count}/${goal}` + (unit ? ` ${unit}` : ''),
    pips,
    lit: Math.round((count / goal) * pips),
    step: habitStep(item),
    canBump: !habitLogged(item),
  };
}
