// Quick capture, main side: what the capture window is offered and what
// becomes of what it captures.
import { emit, PAGE_EVENTS } from '../bridge/commands';
import { isDesktopHost } from '../bridge/host';
import { openQuickWindow } from '../bridge/native';
import { parseCommand } from '../assistant/parser';
import { localDate } from '../model/dates';
import type { ListType } from '../model/types';
import { addItem, saveAsNote, toast } from '../store/actions';
import { appStore } from '../store/appStore';
import { panelLists } from '../views/panelLists';
import type { CaptureEntry, QuickOpen } from '../views/quick/quickTypes';

const OFFERED: readonly ListType[] = ['tareas', 'trabajos', 'personalizada', 'recordatorios', 'cobros'];
const DATED: readonly ListType[] = ['tareas', 'trabajos', 'personalizada', 'cobros'];
const NOT_ORDERS = new Set(['task', 'unknown', 'ask', 'search', 'view']);

export function quickOpenPayload(dark: boolean): QuickOpen {
  const s = appStore.getState();
  const lists = panelLists(s.data)
    .filter((l) => OFFERED.includes(l.type))
    .map((l) => ({ id: l.id, name: l.name }));
  return { lists, listId: lists[0]?.id ?? null, shortcut: s.settings.shortcuts.quick, dark };
}

/** Opens the capture window in the host; outside it, `showOverlay` shows the view over the panel. */
export async function openQuickCapture(dark: boolean, showOverlay: (open: QuickOpen) => void): Promise<void> {
  const payload = quickOpenPayload(dark);
  if (!isDesktopHost) {
    showOverlay(payload);
    return;
  }
  await emit(PAGE_EVENTS.quickOpen, payload);
  await openQuickWindow().catch(() => {});
}

/**
 * Files one capture. `runOrder` runs a text that reads as an order (a
 * reminder, a timer…) the way the ask bar would; without one the text is
 * filed as a task.
 */
export function handleCapture(entry: CaptureEntry | null | undefined, runOrder: ((text: string) => void) | null): void {
  if (!entry || typeof entry.text !== 'string' || !entry.text.trim()) return;
  const text = entry.text.trim();
  if (entry.kind === 'note') {
    saveAsNote(text);
    toast({ title: 'Nota guardada', body: text });
    return;
  }
  const lists = panelLists(appStore.getState().data);
  const command = parseCommand(text, { lists: lists.map((l) => ({ id: l.id, name: l.name })) });
  if (runOrder && !NOT_ORDERS.has(command.kind)) {
    runOrder(text);
    return;
  }
  const list = lists.find((l) => l.id === entry.listId) ?? lists[0];
  if (!list) {
    saveAsNote(text);
    toast({ title: 'Guardado como nota', body: 'Creá una lista para guardar tareas.' });
    return;
  }
  addItem(list.id, text, DATED.includes(list.type) ? { due: localDate() } : undefined);
  toast({ title: 'Guardado en ' + list.name, body: text });
}
