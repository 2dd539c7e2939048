// Which properties the item sheet shows for each list type, in the sheet's
// order (after "Estado" and "Fecha"), and the choices of its fields.
import { TYPES } from '../../model/constants';
import type { ListType } from '../../model/types';

export type SheetField = 'time' | 'prio' | 'amount' | 'client' | 'kind' | 'cat' | 'link' | 'people' | 'meal' | 'remind' | 'repeat' | 'goal' | 'nudge' | 'week';

export interface SheetFieldInfo {
  key: SheetField;
  label: string;
  icon: string;
}

// The list types of each field are the type table's extra fields.
const SHEET_FIELDS: readonly SheetFieldInfo[] = [
  { key: 'time', label: 'Hora', icon: 'clock' },
  { key: 'prio', label: 'Prioridad', icon: 'flag' },
  { key: 'amount', label: 'Monto', icon: 'wallet' },
  { key: 'client', label: 'Cliente', icon: 'user' },
  { key: 'kind', label: 'Tipo', icon: 'arrowUpRight' },
  { key: 'cat', label: 'Categoría', icon: 'pieChart' },
  { key: 'link', label: 'Enlace', icon: 'link' },
  { key: 'people', label: 'Participantes', icon: 'users' },
  { key: 'meal', label: 'Comida', icon: 'utensils' },
  { key: 'remind', label: 'Aviso', icon: 'bell' },
  { key: 'repeat', label: 'Repetir', icon: 'repeat' },
  { key: 'goal', label: 'Meta por día', icon: 'target' },
  { key: 'nudge', label: 'Aviso', icon: 'bell' },
  { key: 'week', label: 'Esta semana', icon: 'calendar' },
];

/** The type-specific properties of an item of a list of `type`, in sheet order. */
export function sheetFields(type: ListType): SheetFieldInfo[] {
  const extra = TYPES[type]?.fields ?? [];
  return SHEET_FIELDS.filter((f) => extra.includes(f.key));
}

export const PRIO_CHOICES: readonly (readonly [string, string])[] = [
  ['0', 'Baja'],
  ['1', 'Media'],
  ['2', 'Alta'],
  ['3', 'Urgente'],
];

export const KIND_CHOICES: readonly (readonly [string, string])[] = [
  ['in', 'Ingreso'],
  ['out', 'Gasto'],
];

export const NUDGE_CHOICES: readonly (readonly [string, string])[] = [
  ['0', 'Sin aviso'],
  ['1', 'Cada 1 hora'],
  ['2', 'Cada 2 horas'],
  ['3', 'Cada 3 horas'],
  ['4', 'Cada 4 horas'],
];

/** The daily goal typed into the sheet: 1 to 500, out-of-range input to the nearest bound, a non-number 1. */
export function goalFromInput(text: string): number {
  const n = Number(text.trim());
  if (!text.trim() || !Number.isFinite(n)) return 1;
  return Math.min(500, Math.max(1, Math.round(n)));
}

/** The participant count typed into the sheet: empty or anything unusable is 0. */
export function peopleFromInput(text: string): number {
  const n = Number(text.trim());
  return Number.isFinite(n) ? Math.min(10_000, Math.max(0, Math.round(n))) : 0;
}

/** The amount as the sheet's field shows it: a decimal comma, no grouping; empty for none. */
export function amountInputText(amount: number | null | undefined): string {
  return typeof amount === 'number' && Number.isFinite(amount) ? String(amount).replace('.', ',') : '';
}

/**
 * The amount typed into the sheet, read as written in Argentina: "1.500" is
 * fifteen hundred and "1.500,5" has a decimal comma; a point that does not
 * group thousands ("12.5") stays a decimal point. Empty is none (null);
 * undefined when it is not a number.
 */
export function amountFromInput(text: string): number | null | undefined {
  let t = text.replace(/^\s*\$/, '').replace(/\s+/g, '');
  if (!t) return null;
  if (t.includes(',')) t = t.replace(/\./g, '').replace(',', '.');
  else if (/^-?\d{1,3}(\.\d{3})+$/.test(t)) t = t.replace(/\./g, '');
  const n = Number(t);
  return Number.isFinite(n) ? n : undefined;
}
