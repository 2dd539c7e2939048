// A new empty note, opened in the panel with its title field focused.
import { addNote, go, set } from '../../store/actions';

const TITLE_FOCUS_MS = 60;

export function newNote(fields?: Parameters<typeof addNote>[0]): string {
  const id = addNote(fields);
  set({ hidden: false, quiet: false, revealed: true, collapsed: false });
  go('note:' + id);
  setTimeout(() => document.querySelector<HTMLElement>('.note-title-field')?.focus(), TITLE_FOCUS_MS);
  return id;
}
