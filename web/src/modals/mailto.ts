// The mailto link of a reviewed draft. Every part is percent-encoded, so a
// recipient or a subject cannot add headers or recipients of its own.

export interface Draft {
  to: string;
  subject: string;
  body: string;
}

const enc = (text: string) => encodeURIComponent(text.replace(/\r\n?/g, '\n').replace(/\n/g, '\r\n'));

export function mailtoLink(d: Draft): string {
  const to = d.to.includes('@') ? encodeURIComponent(d.to.trim()) : '';
  return 'mailto:' + to + '?subject=' + enc(d.subject) + '&body=' + enc(d.body);
}

/** What "Copiar" puts on the clipboard: the subject, an empty line and the body. */
export const draftText = (d: Draft) => d.subject + '\n\n' + d.body;
