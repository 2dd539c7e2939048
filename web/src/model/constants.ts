import type { ListType } from './types';

export interface TypeInfo {
  name: string;
  icon: string;
  color: string;
  desc: string;
  noun: string;
  /** What the item editor shows beyond the fields every type has. */
  fields: readonly string[];
}

export const TYPES: Readonly<Record<ListType, TypeInfo>> = {
  tareas: { name: 'Tareas', icon: 'listTodo', color: 'violeta', desc: 'Estado, prioridad y fecha', noun: 'tarea', fields: ['time', 'prio', 'remind', 'repeat'] },
  recordatorios: { name: 'Recordatorios', icon: 'bell', color: 'ambar', desc: 'Fecha, hora y aviso', noun: 'recordatorio', fields: ['time', 'remind', 'repeat'] },
  reuniones: { name: 'Reuniones', icon: 'video', color: 'azul', desc: 'Hora, enlace y participantes', noun: 'reunión', fields: ['time', 'link', 'people', 'remind'] },
  rutinas: { name: 'Rutinas', icon: 'repeat', color: 'verde', desc: 'Repetición y racha', noun: 'rutina', fields: ['repeat', 'goal', 'unit', 'nudge', 'week', 'streak'] },
  alimentacion: { name: 'Alimentación', icon: 'utensils', color: 'naranja', desc: 'Comidas del día', noun: 'comida', fields: ['time', 'meal'] },
  trabajos: { name: 'Trabajos', icon: 'briefcase', color: 'indigo', desc: 'Cliente, entrega y estado', noun: 'trabajo', fields: ['time', 'prio', 'client', 'remind'] },
  cobros: { name: 'Cobros', icon: 'receipt', color: 'turquesa', desc: 'Monto, cliente y vencimiento', noun: 'cobro', fields: ['amount', 'client', 'remind'] },
  economia: { name: 'Economía', icon: 'wallet', color: 'rosa', desc: 'Ingresos, gastos y balance', noun: 'movimiento', fields: ['amount', 'kind', 'cat'] },
  personalizada: { name: 'Personalizada', icon: 'sparkles', color: 'gris', desc: 'Empezá en blanco', noun: 'elemento', fields: ['prio'] },
};

export const LIST_TYPES = Object.keys(TYPES) as ListType[];

export function isListType(value: unknown): value is ListType {
  return typeof value === 'string' && Object.hasOwn(TYPES, value);
}

export const SUGGESTED: readonly ListType[] = ['tareas', 'recordatorios', 'reuniones', 'rutinas', 'alimentacion', 'trabajos', 'cobros', 'economia'];
export const STATUS_TYPES: readonly ListType[] = ['tareas', 'trabajos', 'personalizada'];
export const TASKY: readonly ListType[] = ['tareas', 'trabajos', 'cobros', 'economia', 'personalizada', 'recordatorios'];

// Other parts of the page pick colours by position: keep this key order.
export const COLORS: Readonly<Record<string, string>> = {
  violeta: '#8B5CF6',
  indigo: '#6366F1',
  azul: '#3B82F6',
  cian: '#06B6D4',
  turquesa: '#14B8A6',
  verde: '#22C55E',
  lima: '#84CC16',
  ambar: '#F59E0B',
  naranja: '#F97316',
  rojo: '#EF4444',
  rosa: '#EC4899',
  gris: '#94A3B8',
};

export const DARKER: Readonly<Record<string, string>> = {
  violeta: '#6D28D9',
  indigo: '#4338CA',
  azul: '#1D4ED8',
  cian: '#0E7490',
  turquesa: '#0F766E',
  verde: '#15803D',
  lima: '#4D7C0F',
  ambar: '#B45309',
  naranja: '#C2410C',
  rojo: '#B91C1C',
  rosa: '#BE185D',
  gris: '#475569',
};

/** "rgba(r,g,b,alpha)" of a six-digit hex colour. */
export function tint(hex: string, alpha: number): string {
  const h = hex.replace(/^#/, '');
  const [r, g, b] = [0, 2, 4].map((i) => parseInt(h.slice(i, i + 2), 16));
  return `rgba(${r},${g},${b},${alpha})`;
}

/** The three style variables of a coloured element. */
export function colorVars(name: string | undefined | null): Record<'--c' | '--cdk' | '--cbg', string> {
  const key = name && Object.hasOwn(COLORS, name) ? name : 'gris';
  return { '--c': COLORS[key]!, '--cdk': DARKER[key]!, '--cbg': tint(COLORS[key]!, 0.18) };
}

export const LIST_ICONS: readonly string[] = [
  'listTodo', 'bell', 'video', 'repeat', 'utensils', 'briefcase', 'receipt', 'wallet',
  'sparkles', 'home', 'heart', 'dumbbell', 'book', 'cart', 'plane', 'coffee',
  'gift', 'target', 'pill', 'star', 'flag', 'folder', 'calendar', 'users',
  'zap', 'music', 'gradCap', 'pieChart', 'mapPin', 'tag', 'fileText', 'layers',
];

export const TAG_ICONS: readonly string[] = [
  'briefcase', 'home', 'gradCap', 'pill', 'gift', 'heart', 'cart', 'plane', 'dumbbell',
  'book', 'users', 'star', 'flag', 'target', 'coffee', 'music', 'wallet', 'zap',
  'mapPin', 'calendar', 'utensils', 'receipt', 'bell', 'video', 'repeat', 'pieChart', 'sparkles',
];

export interface Choice {
  value: string;
  label: string;
}

export const STATUS: readonly Choice[] = [
  { value: 'todo', label: 'Por hacer' },
  { value: 'doing', label: 'En curso' },
  { value: 'done', label: 'Hecho' },
];

export const PROVIDERS: Readonly<Record<string, string>> = {
  gdrive: 'Google Drive',
  onedrive: 'OneDrive',
  dropbox: 'Dropbox',
  icloud: 'iCloud Drive',
};

export const ECON_CATS: readonly string[] = ['Trabajo', 'Vivienda', 'Comida', 'Servicios', 'Tarjetas', 'Transporte', 'Salud', 'Ocio', 'Otros'];

export const MEALS: readonly string[] = ['Desayuno', 'Almuerzo', 'Merienda', 'Cena', 'Colación'];

export const REMIND: readonly Choice[] = [
  { value: 'none', label: 'Sin aviso' },
  ...['A la hora', '10 min antes', '1 hora antes', '1 día antes'].map((label) => ({ value: label, label })),
];

export const REPEAT: readonly Choice[] = [
  { value: '', label: 'No se repite' },
  ...['Diaria', 'Lun, Mié y Vie', 'Semanal', 'Mensual'].map((label) => ({ value: label, label })),
];

export const WEEKDAY_LETTERS: readonly string[] = ['L', 'M', 'M', 'J', 'V', 'S', 'D'];
export const WEEKDAY_NAMES: readonly string[] = ['lunes', 'martes', 'miércoles', 'jueves', 'viernes', 'sábado', 'domingo'];
