// The list an order names at the end of its item: "pan a la lista de compras", "informe en trabajo".
import { normalize } from '../lang';
import type { ListRef } from './command';

export interface ListTarget {
  /** The order's text without the words that name the list. */
  text: string;
  list: string;
}

const splitRe = / (?:a|en) /g;
const nameCharRe = /[\p{L}\p{N}_ ]/u;
const nameRe = /^(?:(?:la|mi) lista (?:de )?)?([\p{L}\p{N}_ ]+)$/u;

/** The list whose folded name ends the text after " a " or " en ", and the text before it. */
export function targetList(text: string, lists: readonly ListRef[]): ListTarget | null {
  // Only a split after the last character outside letters, digits, "_" and spaces can qualify.
  let last = -1;
  for (let i = 0; i < text.length; i++) if (!nameCharRe.test(text[i]!)) last = i;
  splitRe.lastIndex = last + 1;
  const m = splitRe.exec(text);
  if (!m) return null;
  const named = nameRe.exec(text.slice(m.index + m[0].length));
  if (!named) return null;
  const name = named[1]!.trim();
  const list = lists.find((l) => normalize(l.name) === name);
  return list ? { text: text.slice(0, m.index), list: list.id } : null;
}
