// Titles and names taken from an order, without the loose words a sentence leaves behind.
import type { Command } from './command';

/** Courtesy words that close an order and are not part of it. */
export const courtesy = 'por favor|porfa|porfis|por fa|x favor|xfavor|xfa|plis|please';

// Words that only join a title to something that was read out of it ("comprar pan para"
// after "manana"), or a courtesy word; some are two words long.
const looseEnds = new Set([
  ...courtesy.split('|'),
  ...'q que para hasta desde de del en con y por al sobre'.split(' '),
  'antes de',
  'antes del',
]);
const looseStartRe = /^(?:(?:q|que|de|para|(?:tengo|hay) que)\s+)+/;
// Words that cannot be a title on their own.
const glue = new Set('a al de del el la las lo los un una en con por para que q y o le les me se'.split(' '));

/** The folded title without loose words at its ends; empty when nothing but glue words remain. */
export function tidyTitle(folded: string): string {
  const words = folded.trim().replace(looseStartRe, '').split(/\s+/);
  for (let cut = true; cut && words.length; ) {
    const two = words.length > 1 ? `${words.at(-2)} ${words.at(-1)}` : '';
    cut = looseEnds.has(two) || looseEnds.has(words.at(-1)!);
    if (cut) words.length -= looseEnds.has(two) ? 2 : 1;
  }
  return words.every((word) => glue.has(word) || !word) ? '' : words.join(' ');
}

// "tengo que hacer algo", "recordame algo": nothing that can be done later.
const vagueRe = /^(?:(?:hacer|decirte|contarte|ver) )?(?:algo|una cosa|eso|esto)$/;

export const vagueTitle = (folded: string) => vagueRe.test(folded);

/**
 * What a rule answers when its pattern matched but what it would save is plainly broken
 * (a date it could not read, a duration of nothing): the order is handed on whole,
 * to the AI when there is one, and is never saved as it stands.
 */
export const handOn: Command = { kind: 'unknown', text: '' };
