// Dropping an item or a note on another day or hour, with a toast that undoes it.
import { readRecord } from '../../store/records';
import { toast, updateItem, updateNote } from '../../store/actions';
import { whenText } from './calendarDates';

/** The data type of a calendar drag; its text is the kind, ":" and the id. */
export const CAL_DRAG = 'application/x-brisel-cal';

/**
 * Moves the record named by `payload` to `day`. `time` undefined keeps the
 * item's time; a text (empty for "Sin hora") sets it.
 */
export function moveOnCalendar(payload: string, day: string, time?: string): void {
  const cut = payload.indexOf(':');
  if (cut < 0) return;
  const kind = payload.slice(0, cut);
  const id = payload.slice(cut + 1);
  if (kind === 'item') moveItem(id, day, time);
  else if (kind === 'note') moveNote(id, day);
}

function moveItem(id: string, day: string, time: string | undefined): void {
  const item = readRecord('items', id);
  if (!item || item.deleted === true) return;
  if (item.due === day && (time === undefined || time === item.time)) return;
  const before = { due: item.due, time: item.time };
  updateItem(id, time === undefined ? { due: day } : { due: day, time });
  const at = time ? ` a las ${time}` : '';
  toast({
    title: `«${item.title}» pasó ${whenText(day)}${at}`,
    actions: [{ label: 'Deshacer', run: () => updateItem(id, before) }],
  });
}

function moveNote(id: string, day: string): void {
  const note = readRecord('notes', id);
  if (!note || note.deleted === true || note.day === day) return;
  const before = note.day;
  updateNote(id, { day });
  toast({
    title: `«${note.title || 'Sin título'}» pasó ${whenText(day)}`,
    actions: [{ label: 'Deshacer', run: () => updateNote(id, { day: before }) }],
  });
}
