// The views the navigation offers, in their order.
export interface NavView {
  view: string;
  icon: string;
  label: string;
  tab: string;
}

export const NAV_VIEWS: readonly NavView[] = [
  { view: 'today', icon: 'sun', label: 'Hoy', tab: 'Hoy' },
  { view: 'notes', icon: 'fileText', label: 'Notas', tab: 'Notas' },
  { view: 'tasks', icon: 'squareCheck', label: 'Todas las tareas', tab: 'Tareas' },
  { view: 'calendar', icon: 'calendar', label: 'Calendario', tab: 'Calendario' },
  { view: 'contacts', icon: 'contact', label: 'Contactos', tab: 'Contactos' },
  { view: 'tags', icon: 'hash', label: 'Canales', tab: 'Canales' },
  { view: 'shared', icon: 'share', label: 'Compartidos', tab: 'Compartidos' },
  { view: 'focus', icon: 'target', label: 'Enfoque', tab: 'Enfoque' },
];

/** Whether `view` counts as `nav` being current: tag views belong to "Canales". */
export function isCurrent(nav: string, view: string | null): boolean {
  if (view === nav) return true;
  if (nav === 'tags') return view?.startsWith('tag:') === true;
  if (nav === 'settings') return view === 'settings';
  return false;
}
