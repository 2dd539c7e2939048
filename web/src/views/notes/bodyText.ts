// A note's body as one line of plain text, for the cards and the search.
import type { Note } from '../../model/types';

const BLOCKS = 'p, h1, h2, h3, h4, h5, h6, li, blockquote, pre, div, br, hr';
const cache = new WeakMap<Note, string>();

/**
 * Read in a detached document that runs nothing; blocks stay apart by a
 * space and the content of scripts and styles is not text.
 */
function bodyLine(html: string): string {
  if (!html) return '';
  const body = new DOMParser().parseFromString(html, 'text/html').body;
  if (!body) return '';
  for (const el of Array.from(body.querySelectorAll('script, style, template, noscript'))) el.remove();
  for (const el of Array.from(body.querySelectorAll(BLOCKS))) el.after(' ');
  return (body.textContent ?? '').replace(/\s+/g, ' ').trim();
}

/** The note's body text (parsed once per record version). */
export function noteBodyText(note: Note): string {
  let text = cache.get(note);
  if (text === undefined) {
    text = bodyLine(note.html);
    cache.set(note, text);
  }
  return text;
}
