// The command palette: what it offers and how a query narrows it.
import { TYPES } from '../model/constants';
import { getRecord } from '../model/data';
import { agoText } from '../model/dates';
import { addNote, go, setSettings } from '../store/actions';
import { appStore } from '../store/appStore';
import { activeItems, activeLists, activeNotes } from '../store/selectors';
import type { AppState } from '../store/types';
import { fold } from '../ui/fold';
import { htmlToText } from '../ui/htmlToText';
import { shortcutDisplay } from '../ui/shortcutText';
import { openListEditor, openNewTag } from '../views/modals';
import { WINDOW_EVENTS } from '../ui/windowEvents';
import { countText, tagIndex } from '../tags/tagModel';

export interface PaletteEntry {
  key: string;
  g: string;
  icon: string;
  l: string;
  sub?: string;
  text?: string;
  run: () => void;
}

const ACTIONS = 'Acciones';
const NOTES = 'Notas';
// Backups and updates: found by a search, not in the first list.
const DATA = 'Datos';

const hashed = (tags: readonly string[] | undefined) => (tags ?? []).map((t) => '#' + t).join(' ');

export function paletteEntries(state: AppState, dark: boolean): PaletteEntry[] {
  const out: PaletteEntry[] = [];
  const add = (e: Omit<PaletteEntry, 'key'>) => out.push({ key: 'p' + out.length, ...e });
  const { data, settings } = state;
  const keys = settings.shortcuts;

  add({ g: ACTIONS, icon: 'fileText', l: 'Nueva nota', run: () => go('note:' + addNote()) });
  add({ g: ACTIONS, icon: 'listTodo', l: 'Nueva lista', run: () => openListEditor() });
  add({ g: ACTIONS, icon: 'zap', l: 'Captura rápida', sub: shortcutDisplay(keys.quick), run: () => window.dispatchEvent(new Event(WINDOW_EVENTS.quick)) });
  add({ g: ACTIONS, icon: 'sun', l: 'Ir a Hoy', run: () => go('today') });
  add({ g: ACTIONS, icon: 'calendar', l: 'Abrir el calendario', run: () => go('calendar') });
  add({ g: ACTIONS, icon: 'hash', l: 'Abrir los canales', run: () => go('tags') });
  add({ g: ACTIONS, icon: 'plus', l: 'Nuevo canal', run: () => openNewTag('', 'violeta', '') });
  add({ g: ACTIONS, icon: dark ? 'sun' : 'moon', l: 'Cambiar el tema', run: () => setSettings({ theme: dark ? 'light' : 'dark' }) });
  add({
    g: ACTIONS,
    icon: state.collapsed ? 'panelOpen' : 'panelClose',
    l: state.collapsed ? 'Expandir el panel' : 'Comprimir el panel',
    sub: shortcutDisplay(keys.collapse),
    run: () => appStore.setState((s) => ({ collapsed: !s.collapsed })),
  });
  add({ g: ACTIONS, icon: 'settings', l: 'Abrir ajustes', run: () => go('settings') });
  add({ g: DATA, icon: 'download', l: 'Exportar una copia', run: () => void import('../backup/files').then((m) => m.openExport()) });
  add({ g: DATA, icon: 'upload', l: 'Importar una copia', run: () => void import('../backup/files').then((m) => m.pickImportFile()) });
  add({ g: DATA, icon: 'download', l: 'Buscar actualizaciones', run: () => void import('../update/updater').then((m) => m.checkForUpdate({ manual: true })) });
  add({ g: DATA, icon: 'fileText', l: 'Exportar para leer', run: () => void import('../backup/markdown').then((m) => m.exportMarkdown()) });

  for (const t of tagIndex(data)) {
    add({ g: 'Canales', icon: 'hash', l: '#' + t.name, sub: countText(t.items + t.notes), run: () => go('tag:' + t.name) });
  }

  const notes = [...activeNotes(data)].sort((a, b) => b.updatedAt - a.updatedAt);
  for (const n of notes) {
    add({
      g: NOTES,
      icon: 'fileText',
      l: n.title || 'Sin título',
      sub: agoText(n.updatedAt),
      text: [htmlToText(n.html), hashed(n.tags)].filter(Boolean).join(' '),
      run: () => go('note:' + n.id),
    });
  }

  for (const item of activeItems(data)) {
    const list = getRecord(data.lists, item.listId)!;
    add({
      g: 'Tareas y elementos',
      icon: TYPES[list.type]?.icon ?? 'listTodo',
      l: item.title,
      sub: list.name,
      text: hashed(item.tags),
      run: () => {
        go('list:' + list.id);
        appStore.setState({ taskOpen: item.id });
      },
    });
  }

  for (const list of activeLists(data)) {
    add({ g: 'Listas', icon: list.icon, l: list.name, sub: TYPES[list.type]?.name ?? '', run: () => go('list:' + list.id) });
  }
  return out;
}

export function searchPalette<E extends Omit<PaletteEntry, 'run'>>(entries: readonly E[], query: string): E[] {
  const q = fold(query.trim());
  if (!q) return [...entries.filter((e) => e.g === ACTIONS), ...entries.filter((e) => e.g === NOTES).slice(0, 4)];
  return entries.filter((e) => fold([e.l, e.sub ?? '', e.text ?? ''].join(' ')).includes(q)).slice(0, 16);
}
