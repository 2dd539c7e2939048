// The notes list: which notes match the search and in what order they show.
import type { Note } from '../../model/types';
import { fold } from '../../ui/fold';

/** The folded text a search looks in: title, body text and the tags with "#". */
export function noteHaystack(note: Note, bodyText: string): string {
  const tags = (note.tags ?? []).map((t) => '#' + t).join(' ');
  return fold(`${note.title} ${bodyText} ${tags}`);
}

/** Pinned notes first, then the most recently updated. */
export function byPinThenRecent(a: Note, b: Note): number {
  if (a.pinned !== b.pinned) return a.pinned ? -1 : 1;
  return b.updatedAt - a.updatedAt;
}

/** The notes whose folded text holds the folded query, in list order. */
export function searchNotes(notes: readonly Note[], query: string, bodyText: (note: Note) => string): Note[] {
  const q = fold(query.trim());
  const found = q ? notes.filter((n) => noteHaystack(n, bodyText(n)).includes(q)) : [...notes];
  return found.sort(byPinThenRecent);
}
