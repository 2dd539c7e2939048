// Building a pattern with Unicode classes (every word boundary here holds two)
// takes a noticeable moment; the parser holds dozens, and the first screen
// reads none of them. Each is built the first time it is used.

/** A regular expression built on its first use, then kept (with its lastIndex). */
export function lazyPattern(source: string, flags?: string): () => RegExp {
  let built: RegExp | undefined;
  return () => (built ??= new RegExp(source, flags));
}
