// The e-mail address of a recipient named in an order: a text that is itself an
// address, or the one address of the contacts called so ("Ana", "la contadora").
import { normalize } from '../lang/normalize';

interface Addressed {
  first: string;
  last: string;
  email: string;
}

// "la contadora" may be stored as "Contadora": an article or a possessive only leads the name.
const leadRe = /^(?:la|el|mi|tu|su) /;

const fullOf = (c: Addressed) => normalize(`${c.first} ${c.last}`);

/** Exactly one distinct address among the contacts the test picks, else none. */
function onlyAddress(contacts: readonly Addressed[], test: (c: Addressed) => boolean): string | null | undefined {
  const found = new Set(contacts.filter(test).map((c) => c.email.trim().toLowerCase()));
  if (found.size === 0) return undefined;
  return found.size === 1 ? [...found][0]! : null;
}

export function emailAddressOf(recipient: string, contacts: readonly Addressed[] = []): string | null {
  if (recipient.includes('@')) return recipient;
  const wanted = normalize(recipient);
  if (!wanted) return null;
  const bare = wanted.replace(leadRe, '');
  const withMail = contacts.filter((c) => c.email.trim());
  const tests = [
    (c: Addressed) => fullOf(c) === wanted,
    (c: Addressed) => fullOf(c) === bare,
    (c: Addressed) => normalize(c.first) === wanted || normalize(c.first) === bare,
  ];
  for (const test of tests) {
    const address = onlyAddress(withMail, test);
    if (address !== undefined) return address;
  }
  return null;
}
