// A captured or dictated text as a note: its title and its body.

const ENTITIES: Record<string, string> = { '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;', "'": '&#39;' };

export function escapeHtml(text: string): string {
  return text.replace(/[&<>"']/g, (c) => ENTITIES[c]!);
}

const TITLE_MAX = 60;

/**
 * A captured text as a note's title and body: a short text is the title alone;
 * a longer one gives its first words (at most 60 characters) to the title and
 * the rest to the body, so nothing shows twice.
 */
export function noteFromText(text: string): { title: string; html: string } {
  const chars = Array.from(text.trim());
  if (chars.length <= TITLE_MAX) return { title: chars.join(''), html: '' };
  const space = chars.lastIndexOf(' ', TITLE_MAX);
  const cut = space > 0 ? space : TITLE_MAX;
  const rest = chars.slice(cut).join('').trim();
  return { title: chars.slice(0, cut).join('').trim(), html: rest ? `<p>${escapeHtml(rest)}</p>` : '' };
}
