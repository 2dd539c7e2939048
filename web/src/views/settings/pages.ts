// The settings pages in the order of the home, with their label, icon and group.
export type PageKey = 'panel' | 'look' | 'startup' | 'ai' | 'account' | 'clouds' | 'notif' | 'history' | 'data' | 'about';

export interface PageInfo {
  key: PageKey;
  label: string;
  icon: string;
}

export const PAGE_GROUPS: readonly { title: string | null; pages: readonly PageInfo[] }[] = [
  {
    title: 'En tu pantalla',
    pages: [
      { key: 'panel', label: 'Panel', icon: 'panelClose' },
      { key: 'look', label: 'Apariencia', icon: 'palette' },
      { key: 'startup', label: 'Inicio y atajos', icon: 'keyboard' },
    ],
  },
  { title: 'Asistente', pages: [{ key: 'ai', label: 'IA y voz', icon: 'sparkles' }] },
  {
    title: 'Cuenta y datos',
    pages: [
      { key: 'account', label: 'Cuenta y equipos', icon: 'user' },
      { key: 'clouds', label: 'Nubes vinculadas', icon: 'cloud' },
      { key: 'notif', label: 'Avisos', icon: 'bell' },
      { key: 'history', label: 'Historial', icon: 'history' },
      { key: 'data', label: 'Datos', icon: 'download' },
    ],
  },
  { title: null, pages: [{ key: 'about', label: 'Acerca de Brisel', icon: 'info' }] },
];

export const PAGES: readonly PageInfo[] = PAGE_GROUPS.flatMap((g) => g.pages);

export function pageOf(key: string | null): PageInfo | null {
  return PAGES.find((p) => p.key === key) ?? null;
}
