// A captured or dictated text as a note: its title and its body.

const TEXT_ENTITIES: Record<string, string> = { '&': '&amp;', '<': '&lt;', '>': '&gt;' };
const ALL_ENTITIES: Record<string, string> = { ...TEXT_ENTITIES, '"': '&quot;', "'": '&#39;' };

/** The text with the five characters that mean something in HTML written as references. */
export function escapeHtml(text: string): string {
  return text.replace(/[&<>"']/g, (c) => ALL_ENTITIES[c]!);
}

/** The text with "&", "<" and ">" written as references; quotes stay as they are. */
export function escapeText(text: string): string {
  return text.replace(/[&<>]/g, (c) => TEXT_ENTITIES[c]!);
}

const TITLE_MAX = 60;

/**
 * A text as a new note: titled with its first 60 characters, and the whole
 * text, escaped, as the one paragraph of its body.
 */
export function noteFromText(text: string, escape: (text: string) => string = escapeHtml): { title: string; html: string } {
  return { title: Array.from(text).slice(0, TITLE_MAX).join(''), html: `<p>${escape(text)}</p>` };
}
