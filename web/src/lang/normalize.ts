// The parser folds an order and then, for its title, the same order again: the last text is kept.
let lastText = '';
let lastFolded = '';

/** Folds text for comparisons: lower case, no accents, no sentence marks, single spaces. */
export function normalize(text: string): string {
  if (text === lastText) return lastFolded;
  lastText = text;
  lastFolded = fold(text);
  return lastFolded;
}

function fold(text: string): string {
  return text
    .toLowerCase()
    .normalize('NFD')
    .replace(/[\u0300-\u036f]/g, '')
    .replace(/[¿¡!?"«»]/g, ' ')
    // Marks inside a token stay: "9.30", "2,5", an e-mail address.
    .replace(/[.,;:](?=\s|$)/g, ' ')
    .replace(/\s+/g, ' ')
    .trim();
}

export function capitalizeFirst(text: string): string {
  return text ? text.charAt(0).toUpperCase() + text.slice(1) : text;
}

/** The first place where span stands as whole words in text ("te" is not inside "temporizador"); -1 when none. */
function wordsAt(text: string, span: string): number {
  for (let at = text.indexOf(span); at >= 0; at = text.indexOf(span, at + 1)) {
    const end = at + span.length;
    if ((at === 0 || text[at - 1] === ' ') && (end === text.length || text[end] === ' ')) return at;
  }
  return -1;
}

/** The folded span as the user typed it (accents and capitals kept), first letter upper-cased. */
export function originalWords(typed: string, span: string): string {
  const folded = normalize(typed);
  const pos = span ? wordsAt(folded, span) : -1;
  if (pos < 0) return capitalizeFirst(span);
  const typedWords = typed.replace(/[¿¡!?«»"]/g, '').trim().split(/\s+/).filter(Boolean);
  const foldedWords = folded.split(' ').filter(Boolean);
  if (typedWords.length !== foldedWords.length) return capitalizeFirst(span);
  const start = folded.slice(0, pos).split(' ').filter(Boolean).length;
  const count = span.split(' ').filter(Boolean).length;
  const words = typedWords.slice(start, start + count).join(' ').replace(/[.,;]$/, '');
  return capitalizeFirst(words);
}
