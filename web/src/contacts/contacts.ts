// Contact records as the views see them: names, initials, avatar colours,
// search and matching against charges. Nothing here writes to the store.
import { normalize } from '../lang/normalize';
import { getRecord } from '../model/data';
import type { AppData, Contact } from '../model/types';
import { initials as wordInitials } from '../ui/initials';

/** The text fields a user edits on a contact. */
export const CONTACT_FIELDS = ['first', 'last', 'company', 'email', 'phone', 'desc'] as const;
export type ContactField = (typeof CONTACT_FIELDS)[number];
export type ContactFields = Record<ContactField, string>;

/** Longest text kept per field: while editing, and when read from a backup. */
export const CONTACT_LIMITS: Record<ContactField | 'gid', { editor: number; import: number }> = {
  first: { editor: 80, import: 120 },
  last: { editor: 80, import: 120 },
  company: { editor: 120, import: 160 },
  email: { editor: 200, import: 200 },
  phone: { editor: 60, import: 60 },
  desc: { editor: 2000, import: 4000 },
  gid: { editor: 200, import: 200 },
};

export interface ContactEntry extends ContactFields {
  id: string;
  gid: string;
  google: boolean;
  /** Stored in this program's records. */
  local: boolean;
}

/** The first `max` characters, never splitting a character in two. */
export function cutText(text: string, max: number): string {
  if (text.length <= max) return text;
  return Array.from(text).slice(0, max).join('');
}

// Control characters other than tab, line feed and carriage return.
const CONTROL = /[\u0000-\u0008\u000B\u000C\u000E-\u001F]/g;

/** The text fields present as texts, cleaned, trimmed and cut to the editor limits. */
export function cleanContactFields(fields: Partial<Record<string, unknown>>): Partial<ContactFields> {
  const out: Partial<ContactFields> = {};
  for (const name of CONTACT_FIELDS) {
    const value = fields[name];
    if (typeof value !== 'string') continue;
    out[name] = cutText(value.replace(CONTROL, '').trim(), CONTACT_LIMITS[name].editor);
  }
  return out;
}

type Named = Partial<ContactFields>;

export function fullName(c: Named): string {
  return [c.first ?? '', c.last ?? '']
    .map((s) => s.trim())
    .filter(Boolean)
    .join(' ')
    .trim();
}

export function contactName(c: Named): string {
  return fullName(c) || (c.company ?? '').trim() || (c.email ?? '').trim() || 'Sin nombre';
}

/** Up to two upper-case letters: the first of each of the first two words; "?" without words. */
export function initials(name: string): string {
  return name.trim() ? Array.from(wordInitials(name)).slice(0, 2).join('') : '?';
}

const AVATAR_COLORS = ['#8B3DFF', '#0e7c66', '#b4531d', '#2f5fd0', '#9d2f6b', '#4b5563', '#7a5a00', '#1f6f8b'];

/** A colour that depends only on the text, the same on every device. */
export function avatarColor(text: string): string {
  let h = 7;
  for (const ch of text) h = (h * 31 + ch.charCodeAt(0)) >>> 0;
  return AVATAR_COLORS[h % AVATAR_COLORS.length]!;
}

/** The avatar colour of a contact, from its id. */
export function contactColor(entry: Pick<ContactEntry, 'id'>): string {
  return avatarColor(entry.id.replace(/^g:/, ''));
}

/** A typed name as first and last name: the last word is the last name. */
export function splitName(text: string): { first: string; last: string } {
  const words = text.trim().split(/\s+/).filter(Boolean);
  if (words.length <= 1) return { first: words[0] ?? '', last: '' };
  return { first: words.slice(0, -1).join(' '), last: words[words.length - 1]! };
}

const text = (value: unknown): string => (typeof value === 'string' ? value : '');

export function toEntry(c: Contact): ContactEntry {
  const gid = text(c.gid);
  return {
    id: c.id,
    gid,
    google: gid !== '',
    local: true,
    first: text(c.first),
    last: text(c.last),
    company: text(c.company),
    email: text(c.email),
    phone: text(c.phone),
    desc: text(c.desc),
  };
}

const collator = new Intl.Collator('es');
const cache = new WeakMap<AppData, ContactEntry[]>();

/** The stored contacts that are not deleted, by name. */
export function allContacts(data: AppData): ContactEntry[] {
  let entries = cache.get(data);
  if (!entries) {
    entries = Object.values(data.contacts)
      .filter((c) => c && c.deleted !== true)
      .map(toEntry)
      .sort((a, b) => collator.compare(contactName(a), contactName(b)));
    cache.set(data, entries);
  }
  return entries;
}

const digitsOf = (s: string): string => s.replace(/\D/g, '');

/**
 * The entries whose name, company or e-mail holds the query (accents and case
 * ignored); a query with three digits or more also matches the phone's digits.
 */
export function searchContacts(entries: ContactEntry[], query: string): ContactEntry[] {
  const q = normalize(query);
  if (!q) return entries;
  const digits = digitsOf(query);
  return entries.filter((e) => {
    if (normalize([fullName(e), e.company, e.email].join(' ')).includes(q)) return true;
    return digits.length >= 3 && digitsOf(e.phone).includes(digits);
  });
}

/** The one entry named exactly so (or, without a name, whose company is that); null when not exactly one. */
export function findContactByName(entries: ContactEntry[], name: string): ContactEntry | null {
  const wanted = normalize(name);
  if (!wanted) return null;
  const found = entries.filter((e) => {
    const full = normalize(fullName(e));
    return full ? full === wanted : normalize(e.company) === wanted;
  });
  return found.length === 1 ? found[0]! : null;
}

/** The ids of the contact's charges: linked by id, or unlinked with the contact's name as client. */
export function chargesOf(data: AppData, entry: ContactEntry): string[] {
  const name = normalize(contactName(entry));
  const ids: string[] = [];
  for (const item of Object.values(data.items)) {
    if (!item || item.deleted === true) continue;
    const list = getRecord(data.lists, item.listId);
    if (!list || list.deleted === true || list.type !== 'cobros') continue;
    const linked = typeof item.contactId === 'string' && item.contactId !== '';
    if (linked ? item.contactId === entry.id : normalize(text(item.client)) === name) ids.push(item.id);
  }
  return ids;
}

/**
 * A contact needs a name, a company or an e-mail address; a phone alone is not
 * enough. Judged on the values as they would be stored, so a field holding only
 * control characters does not count.
 */
export function isValidContact(fields: Partial<ContactFields>): boolean {
  const clean = cleanContactFields(fields);
  return (['first', 'last', 'company', 'email'] as const).some((f) => (clean[f] ?? '') !== '');
}

/** A new contact's fields guessed from a search: an e-mail address, a phone number or a name. */
export function prefillFromQuery(query: string): Partial<ContactFields> {
  const q = query.trim();
  if (!q) return {};
  if (q.includes('@')) return { email: q };
  if (q.length >= 5 && /^[\d\s+()-]+$/.test(q)) return { phone: q };
  const { first, last } = splitName(q);
  return last ? { first, last } : { first };
}
