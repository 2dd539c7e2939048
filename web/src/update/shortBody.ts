/** A short form of release notes: the whole text, its first sentence, or a cut at a word. */
export function shortBody(text: string, max = 150): string {
  const flat = text.replace(/\s+/g, ' ').trim();
  if (flat.length <= max) return flat;
  const sentence = /^.*?[.!?](?= |$)/.exec(flat)?.[0];
  if (sentence && sentence.length <= max + 40) return sentence;
  let cut = flat.slice(0, max);
  const space = cut.lastIndexOf(' ');
  if (space > 0) cut = cut.slice(0, space);
  return cut.replace(/[ ,;:·—-]+$/u, '') + '…';
}
