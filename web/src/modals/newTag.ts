// The new-tag dialog's reading of the typed name.
import { normalizeTag } from '../model/sanitize';
import type { AppData } from '../model/types';
import { tagExists } from '../tags/tagModel';

export interface NewTagReading {
  /** The name as it would be stored ("" when it cannot be one). */
  name: string;
  exists: boolean;
  note: string;
}

/** What a typed name becomes, and the note shown under the field. */
export function readNewTag(data: AppData, typed: string): NewTagReading {
  const name = normalizeTag(typed);
  if (!typed.trim()) return { name: '', exists: false, note: '' };
  if (!name) return { name, exists: false, note: 'Tiene que empezar con una letra.' };
  if (tagExists(data, name)) return { name, exists: true, note: 'Ya tenés el canal #' + name + '.' };
  return { name, exists: false, note: name !== typed.trim() ? 'Se va a guardar como #' + name + '.' : '' };
}

/** Leading "#" typed in the field are dropped: the field shows its own. */
export const withoutHashes = (text: string) => text.replace(/^#+/, '');
