// The words every sharing text uses for the three kinds and the roles.
import type { Share } from '../model/types';

export type ShareKind = Share['kind'];
export type ShareRole = Share['role'];

export interface KindLabel {
  noun: string;
  the: string;
  their: string;
  icon: string;
  tag: string;
}

export const KIND: Readonly<Record<ShareKind, KindLabel>> = {
  note: { noun: 'nota', the: 'la nota', their: 'su nota', icon: 'fileText', tag: 'Nota' },
  list: { noun: 'lista', the: 'la lista', their: 'su lista', icon: 'listTodo', tag: 'Lista' },
  item: { noun: 'tarea', the: 'la tarea', their: 'su tarea', icon: 'squareCheck', tag: 'Tarea' },
};

export const ROLE: Readonly<Record<ShareRole, string>> = {
  owner: 'Dueño',
  edit: 'Puede editar',
  view: 'Solo puede ver',
};

export const isKind = (v: unknown): v is ShareKind => v === 'note' || v === 'list' || v === 'item';

/** "Ana", "Ana y Beto", "Ana, Beto y Carla". */
export function nameList(names: string[]): string {
  if (names.length <= 1) return names[0] ?? '';
  return names.slice(0, -1).join(', ') + ' y ' + names[names.length - 1];
}

export const NOT_READY_SETUP = 'Para compartir, primero terminá de configurar Brisel.';
export const NOT_AVAILABLE = 'Compartir con otras personas todavía no está disponible en esta versión de Brisel.';
