// The list an order names for its item: "pan a la lista de compras", "a la lista del super fideos",
// "en trabajo: llamar a Pedro".
import { normalize } from '../lang';
import type { ListRef } from './command';

export interface ListTarget {
  /** The order's text without the words that name the list. */
  text: string;
  list: string;
}

// Where a list may be named: "a", "en", "al" or "para", then optionally "la", "lista" and "de".
// "al" and "para" name a list only after a verb that puts something on one ("agrega leche al
// super"), or before the word "lista": "anota ir al super" is one task.
const leadRe = /(?:^|\s)(a|en|al|para)\s+((?:la|el|mi)\s+)?(lista\s+)?((?:de la|del|de)\s+)?/g;
const listRe = /(?:^|\s)(?:a|al|en|para) (?:(?:la|mi) )?lista /;

/** The longest list name that stands as whole words at one of the positions. */
function namedAt(text: string, positions: number[], names: readonly ListRef[]) {
  for (const at of positions) {
    let best: ListRef | null = null;
    for (const l of names) {
      if (!text.startsWith(l.name, at) || (text.length > at + l.name.length && text[at + l.name.length] !== ' ')) continue;
      if (!best || l.name.length > best.name.length) best = l;
    }
    if (best) return { id: best.id, end: at + best.name.length };
  }
  return null;
}

const folded = new WeakMap<readonly ListRef[], ListRef[]>();

/** The lists with folded names, folded once for each set of lists. */
function foldedNames(lists: readonly ListRef[]): ListRef[] {
  let names = folded.get(lists);
  if (!names) {
    names = lists.map((l) => ({ id: l.id, name: normalize(l.name) })).filter((l) => l.name);
    folded.set(lists, names);
  }
  return names;
}

/** The list named at the end of the text ("pan a la lista de compras") or at its start ("a la lista del super fideos"). */
export function targetList(text: string, lists: readonly ListRef[], adding = false): ListTarget | null {
  if (!lists.length) return null;
  leadRe.lastIndex = 0;
  for (let m = leadRe.exec(text); m; m = leadRe.exec(text)) {
    leadRe.lastIndex = m.index + 1;
    if ((m[1] === 'al' || m[1] === 'para') && !adding && !m[3]) continue;
    // The name may itself hold the lead's words ("Lista de compras"): try the longest lead first.
    const end = m.index + m[0].length;
    const positions = [end];
    for (const part of [m[4], m[3], m[2]]) if (part) positions.push(positions.at(-1)! - part.length);
    const found = namedAt(text, positions, foldedNames(lists));
    if (!found) continue;
    if (found.end === text.length) return { text: text.slice(0, m.index).trim(), list: found.id };
    if (m.index === 0) return { text: text.slice(found.end).trim(), list: found.id };
  }
  return null;
}

/** Where the text speaks of a list ("a la lista del super ..."), known or not; -1 when it does not. */
export function namesList(text: string): number {
  const m = listRe.exec(text);
  return m ? m.index : -1;
}
