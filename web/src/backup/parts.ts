// The parts a backup can hold, and how much of each there is.
import type { AppData } from '../model/types';
import type { Notif, Timer } from '../store/types';

export type BackupPart = 'lists' | 'notes' | 'contacts' | 'tags' | 'templates' | 'focus' | 'notifs' | 'settings';

export interface PartInfo {
  key: BackupPart;
  icon: string;
  title: string;
  desc: string;
}

export const BACKUP_PARTS: readonly PartInfo[] = [
  { key: 'lists', icon: 'listTodo', title: 'Listas y tareas', desc: 'Con carpetas, subtareas y lo que está en la papelera.' },
  { key: 'notes', icon: 'fileText', title: 'Notas', desc: '' },
  { key: 'contacts', icon: 'contact', title: 'Contactos', desc: '' },
  { key: 'tags', icon: 'hash', title: 'Canales', desc: 'Nombre, color e ícono de cada uno.' },
  { key: 'templates', icon: 'layers', title: 'Mis plantillas', desc: '' },
  { key: 'focus', icon: 'clock', title: 'Enfoque', desc: 'Temporizadores y el tiempo que llevás enfocado.' },
  { key: 'notifs', icon: 'bell', title: 'Historial de avisos', desc: 'Lo que ves en Ajustes › Historial.' },
  { key: 'settings', icon: 'settings', title: 'Ajustes', desc: 'Apariencia, avisos, No molestar, atajos y voz. No incluye la posición del panel en la pantalla.' },
];

export const PART_KEYS: readonly BackupPart[] = BACKUP_PARTS.map((p) => p.key);

export function isBackupPart(value: unknown): value is BackupPart {
  return typeof value === 'string' && (PART_KEYS as readonly string[]).includes(value);
}

export interface PartSource {
  data: AppData;
  timers: readonly Timer[];
  log: Record<string, unknown>;
  notifs: readonly Notif[];
}

const live = <T extends { deleted?: boolean }>(map: Record<string, T>): T[] => Object.values(map).filter((r) => !r.deleted);
const counted = (n: number, one: string, many: string) => (n === 1 ? one : n + ' ' + many);

/** The count of live records of a part and its short text for the dialog rows. */
export function partSummary(key: BackupPart, source: PartSource): { n: number; text: string } {
  const { data } = source;
  switch (key) {
    case 'lists': {
      const lists = live(data.lists).length;
      const items = live(data.items).length;
      return { n: lists + items, text: lists ? counted(lists, 'una lista', 'listas') + ' · ' + counted(items, 'una tarea', 'tareas') : '' };
    }
    case 'notes':
    case 'contacts':
    case 'templates': {
      const n = live<{ deleted?: boolean }>(data[key]).length;
      return { n, text: String(n) };
    }
    case 'tags': {
      const names = new Set<string>(live(data.tags).map((t) => t.id));
      for (const r of [...live(data.items), ...live(data.notes)]) for (const t of r.tags ?? []) names.add(t);
      return { n: names.size, text: String(names.size) };
    }
    case 'focus': {
      const timers = source.timers.length;
      const days = Object.keys(source.log).length;
      const text = timers ? counted(timers, 'un temporizador', 'temporizadores') : days ? counted(days, 'un día con enfoque', 'días con enfoque') : '';
      return { n: timers + days, text };
    }
    case 'notifs':
      return { n: source.notifs.length, text: source.notifs.length ? counted(source.notifs.length, 'un aviso', 'avisos') : '' };
    case 'settings':
      return { n: 1, text: '' };
  }
}
