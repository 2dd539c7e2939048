// The list view and the all-tasks view as data: done-ness, filters, summary
// tiles, sections and board columns.
import { STATUS, STATUS_TYPES, TASKY, TYPES, type TypeInfo } from '../../model/constants';
import { addDays, formatMoney, localDate } from '../../model/dates';
import { habitLogged, streakDays } from '../../model/habits';
import type { AppData, Item, List, ListType, Status } from '../../model/types';
import { activeItems, activeLists } from '../../store/selectors';
import { byDate } from '../../tags/tagTasks';

/** A routine is done for today when its log holds today; anything else by its flag. */
export function itemDone(item: Item, type: ListType): boolean {
  return type === 'rutinas' ? habitLogged(item) : item.done === true;
}

export type ListFilter = 'all' | 'open' | 'today' | 'done';

export const LIST_FILTERS: readonly { value: ListFilter; label: string }[] = [
  { value: 'all', label: 'Todas' },
  { value: 'open', label: 'Pendientes' },
  { value: 'today', label: 'Hoy' },
  { value: 'done', label: 'Completadas' },
];

export function passesListFilter(item: Item, type: ListType, filter: string): boolean {
  const done = itemDone(item, type);
  switch (filter) {
    case 'open':
      return !done;
    case 'done':
      return done;
    case 'today': {
      const today = localDate();
      return !!item.due && item.due <= today && (!done || item.due === today);
    }
    default:
      return true;
  }
}

export interface Tile {
  label: string;
  value: string;
}

const amountOf = (item: Item) => (typeof item.amount === 'number' && Number.isFinite(item.amount) ? item.amount : 0);
const sum = (items: readonly Item[]) => items.reduce((n, i) => n + amountOf(i), 0);

/** The summary tiles of a list, over all of its live items whatever the filter. */
export function summaryTiles(type: ListType, items: readonly Item[]): Tile[] {
  if (type === 'economia') {
    const income = sum(items.filter((i) => i.kind === 'in'));
    const spent = sum(items.filter((i) => i.kind !== 'in'));
    return [
      { label: 'Ingresos', value: formatMoney(income) },
      { label: 'Gastos', value: formatMoney(spent) },
      { label: 'Balance', value: formatMoney(income - spent) },
    ];
  }
  if (type === 'cobros') {
    return [
      { label: 'Por cobrar', value: formatMoney(sum(items.filter((i) => !i.done))) },
      { label: 'Cobrado', value: formatMoney(sum(items.filter((i) => i.done))) },
    ];
  }
  if (type === 'rutinas' && items.length) {
    const logged = items.filter((i) => habitLogged(i)).length;
    const best = Math.max(...items.map((i) => streakDays(i.log)));
    return [
      { label: 'Hechas hoy', value: `${logged} de ${items.length}` },
      { label: 'Mejor racha', value: `${best} días` },
    ];
  }
  return [];
}

/** The live items of a list. */
export function listItems(data: AppData, listId: string): Item[] {
  return activeItems(data).filter((i) => i.listId === listId);
}

export interface Section {
  key: string;
  title: string;
  items: Item[];
  /** The status the section's add row creates items in; null for no add row. */
  add: Status | null;
}

const OPEN_DONE_TITLES: Partial<Record<ListType, readonly [string, string]>> = {
  cobros: ['Por cobrar', 'Cobrados'],
  economia: ['Próximos pagos', 'Movimientos'],
  rutinas: ['Pendientes hoy', 'Hechas hoy'],
  alimentacion: ['Pendientes', 'Comidas registradas'],
  recordatorios: ['Pendientes', 'Completados'],
  reuniones: ['Pendientes', 'Completados'],
};

const latestFirst = (a: Item, b: Item) => b.updatedAt - a.updatedAt;

/** The sections of the list layout, over the items that pass the filter. */
export function listSections(type: ListType, items: readonly Item[]): Section[] {
  if (STATUS_TYPES.includes(type)) {
    return STATUS.flatMap(({ value, label }) => {
      const rows = items.filter((i) => i.status === value).sort(byDate);
      if (value === 'done' && !rows.length) return [];
      return [{ key: value, title: label, items: rows, add: value === 'done' ? null : (value as Status) }];
    });
  }
  const [openTitle, doneTitle] = OPEN_DONE_TITLES[type] ?? ['Pendientes', 'Completados'];
  const open = items.filter((i) => !itemDone(i, type)).sort(byDate);
  const done = items.filter((i) => itemDone(i, type)).sort(latestFirst);
  const sections: Section[] = [{ key: 'open', title: openTitle, items: open, add: 'todo' }];
  if (done.length) sections.push({ key: 'done', title: doneTitle, items: done, add: null });
  return sections;
}

/** The three board columns, each with the items of its status. */
export function boardColumns(items: readonly Item[]): Section[] {
  return STATUS.map(({ value, label }) => ({
    key: value,
    title: label,
    items: items.filter((i) => i.status === value).sort(byDate),
    add: value as Status,
  }));
}

/** "Agregá tu primera reunión.", "Agregá tu primer cobro." */
export function emptyListText(noun: string): string {
  const article = noun.endsWith('a') || noun.endsWith('ión') ? 'primera' : 'primer';
  return `Agregá tu ${article} ${noun}.`;
}

/** The presentation of a list type (a type this version does not know shows as "personalizada"). */
export function typeInfo(type: ListType): TypeInfo {
  return TYPES[type] ?? TYPES.personalizada;
}

/** The type's description, after the type's name when the list has a name of its own. */
export function listEyebrow(list: Pick<List, 'name' | 'type'>): string {
  const t = typeInfo(list.type);
  return list.name === t.name ? t.desc : `${t.name} · ${t.desc}`;
}

export type TaskFilter = 'today' | 'week' | 'all' | 'done';

export const TASK_FILTERS: readonly { value: TaskFilter; label: string }[] = [
  { value: 'today', label: 'Hoy y vencidas' },
  { value: 'week', label: 'Próximos 7 días' },
  { value: 'all', label: 'Pendientes' },
  { value: 'done', label: 'Completadas' },
];

export function passesTaskFilter(item: Item, filter: string): boolean {
  if (filter === 'done') return item.done === true;
  if (item.done) return false;
  if (filter === 'all') return true;
  if (!item.due) return false;
  const last = filter === 'week' ? addDays(localDate(), 7) : localDate();
  return item.due <= last;
}

export interface TaskSection {
  list: List;
  items: Item[];
}

/** One section per live task-like list, in list order, with its matching items by date; empty ones left out. */
export function taskSections(data: AppData, filter: string): TaskSection[] {
  const items = activeItems(data);
  return activeLists(data)
    .filter((l) => TASKY.includes(l.type))
    .map((list) => ({ list, items: items.filter((i) => i.listId === list.id && passesTaskFilter(i, filter)).sort(byDate) }))
    .filter((s) => s.items.length > 0);
}
