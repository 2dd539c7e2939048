// The client picker's menu as data: where the typed text shows in a name,
// and where the menu stands beside its field.
import { fold } from '../../ui/fold';

/** The first occurrence of `query` in `text`, ignoring accents and case, as [start, end) of `text`. */
export function matchRange(text: string, query: string): [number, number] | null {
  const q = fold(query.trim());
  if (!q) return null;
  // Fold character by character so positions map back to the original text.
  let folded = '';
  const origin: number[] = [];
  let i = 0;
  for (const ch of text) {
    const f = fold(ch);
    for (let k = 0; k < f.length; k++) origin.push(i);
    folded += f;
    i += ch.length;
  }
  origin.push(text.length);
  const at = folded.indexOf(q);
  if (at < 0) return null;
  const end = at + q.length;
  return [origin[at]!, end < origin.length - 1 ? origin[end]! : text.length];
}

export interface Box {
  top: number;
  bottom: number;
  left: number;
  width: number;
}

export interface MenuPlace {
  width: number;
  maxHeight: number;
  /** Above the field instead of below it (6 px away either way). */
  up: boolean;
}

const MARGIN = 12;

/** Below the field, or above it when the room below is short and the room above larger. */
export function menuPlace(field: Box, panelRight: number, windowHeight: number): MenuPlace {
  const below = windowHeight - field.bottom - MARGIN;
  const above = field.top - MARGIN;
  const up = below < 260 && above > below;
  const width = Math.min(Math.max(field.width, 260), 340, panelRight - field.left - 8);
  const maxHeight = Math.min(320, Math.max(120, up ? above : below));
  return { width, maxHeight, up };
}
