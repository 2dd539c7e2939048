// Titles and names taken from an order, without the loose words a sentence leaves behind.
import type { Command } from './command';

/** Courtesy words that close an order and are not part of it. */
export const courtesy = 'por favor|porfa|porfis|por fa|x favor|xfavor|xfa|plis|please';

// Words that only join a title to something that was read out of it ("comprar pan para"
// after "manana"), or a courtesy word.
const looseEndRe = new RegExp(
  `(?:^|\\s+)(?:${courtesy}|q|que|para|antes de|antes del|hasta|desde|de|del|en|con|y|por|al|sobre)$`,
);
const looseStartRe = /^(?:q|que|de|para)\s+/;
// Words that cannot be a title on their own.
const glue = new Set('a al de del el la las lo los un una en con por para que q y o le les me se'.split(' '));

/** The folded title without loose words at its ends; empty when nothing but glue words remain. */
export function tidyTitle(folded: string): string {
  let title = folded.trim().replace(looseStartRe, '');
  for (let shorter = title.replace(looseEndRe, ''); shorter !== title; shorter = title.replace(looseEndRe, '')) {
    title = shorter;
  }
  title = title.trim();
  return title.split(' ').every((word) => glue.has(word)) ? '' : title;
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
