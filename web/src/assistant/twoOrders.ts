// "abri compras y agrega leche": a sentence that holds a second order after a "y".
import type { ListRef } from './command';
import { parseCommand } from './parser';

const joinRe = /\s*,?\s+y\s+(?:(?:despu[eé]s|luego|tambi[eé]n)\s+)?/giu;

// Orders are short: a long paste full of "y" is not tried at every one of them.
const maxLength = 2000;
const maxJoins = 8;

/**
 * Whether what follows a "y" reads as an order of its own ("... y agrega leche"). Such a
 * sentence is one order the parser cannot carry out whole, so it is never split or half done.
 */
export function holdsTwoOrders(text: string, options: { lists?: readonly ListRef[]; now?: Date | number } = {}): boolean {
  if (text.length > maxLength) return false;
  let joins = 0;
  joinRe.lastIndex = 0;
  for (let m = joinRe.exec(text); m && joins++ < maxJoins; m = joinRe.exec(text)) {
    const second = parseCommand(text.slice(m.index + m[0].length), options).kind;
    if (second !== 'ask' && second !== 'unknown') return true;
  }
  return false;
}
