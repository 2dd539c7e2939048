// "abri compras y agrega leche": two orders joined by "y" in one sentence.
import type { Command, ListRef } from './command';
import type { CommandOutcome } from './outcome';
import { parseCommand } from './parser';

const joinRe = /\s*,?\s+y\s+(?:(?:despu[eé]s|luego|tambi[eé]n)\s+)?/giu;

// Orders are short: a long paste full of "y" is not tried at every one of them.
const maxLength = 2000;
const maxJoins = 8;

const isOrder = (command: Command) => command.kind !== 'ask' && command.kind !== 'unknown';

/**
 * The two orders of a sentence whose halves each read as an order; `unclear` when a later half
 * reads as an order but what comes before it does not (the sentence is then handed on whole);
 * null when the sentence holds no second order.
 */
export function splitOrders(
  text: string,
  options: { lists?: readonly ListRef[]; now?: Date | number } = {},
): [Command, Command] | 'unclear' | null {
  if (text.length > maxLength) return null;
  let unclear = false;
  let joins = 0;
  joinRe.lastIndex = 0;
  for (let m = joinRe.exec(text); m && joins++ < maxJoins; m = joinRe.exec(text)) {
    const second = parseCommand(text.slice(m.index + m[0].length), options);
    if (!isOrder(second)) continue;
    const first = parseCommand(text.slice(0, m.index), options);
    if (!isOrder(first)) {
      unclear = true;
      continue;
    }
    // "abri compras y agrega leche": the item goes to the list just opened.
    if (first.kind === 'view' && first.view.startsWith('list:') && second.kind === 'task' && !second.list) {
      return [first, { ...second, list: first.view.slice(5) }];
    }
    return [first, second];
  }
  return unclear ? 'unclear' : null;
}

/** The texts in turn as sentences; the last keeps its own full stop. */
function sentence(parts: string[]): string {
  const told = parts.filter(Boolean);
  return told.map((p, i) => (i < told.length - 1 ? p.replace(/\.$/, '') : p)).join('. ');
}

const told = (o: CommandOutcome) => (o.detail ? `${o.word}: ${o.detail}` : o.word);

/** One bubble for two outcomes: each result in turn, under the headline of the one that failed. */
export function bothOutcomes(a: CommandOutcome, b: CommandOutcome): CommandOutcome {
  if (a.ok && b.ok) {
    // "Anotado" twice needs saying once.
    if (a.word === b.word) return { ok: true, word: a.word, detail: sentence([a.detail, b.detail]) };
    return { ok: true, word: 'Listo', detail: sentence([told(a), told(b)]) };
  }
  return { ok: false, word: (a.ok ? b : a).word, detail: sentence([told(a), told(b)]) };
}
