// Turns records and texts from outside (shares received, backup files) into
// records that keep the limits of the data model. Pure; never throws.
import { isListType, PROVIDERS } from './constants';
import { isPlainObject, validId } from './data';
import type { FileKind, FileLink, FileProvider, Item, List, Note, Subtask } from './types';
import { now } from '../lib/clock';

export { validId };

const CONTROL = /[\u0000-\u0008\u000B\u000C\u000E-\u001F]/g;

/** Text without control characters (tab and line breaks stay), cut to `n` code units. */
export function cleanText(value: unknown, n: number): string {
  if (typeof value !== 'string') return '';
  let text = value.replace(CONTROL, '');
  if (text.length > n) {
    text = text.slice(0, n);
    // Never leave half of a character made of two code units.
    if (/[\uD800-\uDBFF]$/.test(text)) text = text.slice(0, -1);
  }
  return text;
}

export function clampNumber(value: unknown, min: number, max: number, fallback: number): number {
  if (typeof value !== 'number' || !Number.isFinite(value)) return fallback;
  return Math.min(max, Math.max(min, value));
}

export function isTrue(value: unknown): boolean {
  return value === true;
}

/** A "YYYY-MM-DD" text that names a real calendar day ("2025-02-30" does not); else null. */
export function validDate(value: unknown): string | null {
  if (typeof value !== 'string' || !/^\d{4}-\d{2}-\d{2}$/.test(value)) return null;
  const [y, m, d] = value.split('-').map(Number) as [number, number, number];
  // Date.UTC rolls an impossible day over into the next month; a real one comes back unchanged.
  const day = new Date(Date.UTC(2000, m - 1, d));
  day.setUTCFullYear(y);
  return m >= 1 && m <= 12 && day.getUTCMonth() === m - 1 && day.getUTCDate() === d ? value : null;
}

export function validTime(value: unknown): string {
  return typeof value === 'string' && /^([01]\d|2[0-3]):[0-5]\d$/.test(value) ? value : '';
}

/** A time stamp no later than one day ahead. */
export function clampTime(value: unknown): number {
  return clampNumber(value, 0, now() + 86_400_000, 0);
}

export function normalizeTag(value: unknown): string {
  if (typeof value !== 'string') return '';
  const name = value
    .trim()
    .replace(/^#+/, '')
    .toLowerCase()
    .replace(/\s+/gu, '-')
    .replace(/[^\p{L}\p{N}_-]/gu, '')
    .replace(/-+/g, '-')
    .replace(/^-/, '')
    .replace(/-$/, '');
  // A cut that ends on "-" drops it too, so that a name normalised again stays
  // the same name (tags come back through backups and shares).
  const cut = Array.from(name).slice(0, 30).join('').replace(/-$/, '');
  return /^\p{L}/u.test(cut) ? cut : '';
}

const HASHTAG = /(^|\s)#(\p{L}[\p{L}\p{N}_-]{0,29})(?=$|\s|[.,;:!?)])/gu;

/** Moves the hashtags out of a title. */
export function extractHashtags(title: string): { title: string; tags: string[] } {
  const tags: string[] = [];
  const rest = title.replace(HASHTAG, (_match, before: string, name: string) => {
    const tag = normalizeTag(name);
    if (tag && !tags.includes(tag)) tags.push(tag);
    return before;
  });
  const cleaned = rest.replace(/\s{2,}/g, ' ').trim();
  if (!cleaned) return { title: title.trim(), tags: [] };
  return { title: cleaned, tags };
}

export function cleanTags(value: unknown): string[] {
  if (!Array.isArray(value)) return [];
  const out: string[] = [];
  for (const entry of value) {
    const tag = normalizeTag(entry);
    if (tag && !out.includes(tag)) out.push(tag);
    if (out.length === 20) break;
  }
  return out;
}

const SCHEME = /^[A-Za-z][A-Za-z0-9+.-]*:/;
const URL_SCHEMES = new Set(['https:', 'http:', 'mailto:']);

/** A web or mail address in its normalised form, or the empty text. */
export function cleanUrl(value: unknown): string {
  const text = cleanText(value, 2000).trim();
  if (!text) return '';
  try {
    const url = new URL(SCHEME.test(text) ? text : 'https://' + text);
    return URL_SCHEMES.has(url.protocol) ? url.href : '';
  } catch {
    return '';
  }
}

// Rich text from outside, reduced to the elements notes use. The text is
// parsed in an inert document (no scripts run, nothing loads) and never
// assigned to a live element.
const ALLOWED = new Set([
  'p', 'br', 'strong', 'b', 'em', 'i', 'u', 's', 'strike', 'code', 'pre', 'blockquote', 'ul', 'ol', 'li',
  'h1', 'h2', 'h3', 'h4', 'a', 'mark', 'hr', 'span', 'label', 'input', 'div',
]);

const DROPPED = new Set([
  'script', 'style', 'iframe', 'object', 'embed', 'link', 'meta', 'template', 'svg', 'math',
  'img', 'video', 'audio', 'form', 'button', 'textarea', 'select',
]);

const KEPT_ATTRIBUTES: Record<string, readonly string[]> = {
  a: ['href'],
  li: ['data-type', 'data-checked'],
  ul: ['data-type'],
  input: ['type', 'checked', 'disabled'],
};

const HTML_NS = 'http://www.w3.org/1999/xhtml';

function cleanChildren(node: Node): void {
  for (const child of Array.from(node.childNodes)) cleanNode(child);
}

function cleanNode(node: Node): void {
  if (node.nodeType === Node.TEXT_NODE) return;
  if (node.nodeType !== Node.ELEMENT_NODE) {
    node.parentNode?.removeChild(node);
    return;
  }
  const el = node as Element;
  const tag = el.localName;
  if (DROPPED.has(tag) || el.namespaceURI !== HTML_NS) {
    el.remove();
    return;
  }
  if (!ALLOWED.has(tag)) {
    cleanChildren(el);
    el.replaceWith(...Array.from(el.childNodes));
    return;
  }
  if (tag === 'input' && (el.getAttribute('type') ?? '').toLowerCase() !== 'checkbox') {
    el.remove();
    return;
  }
  const kept = KEPT_ATTRIBUTES[tag] ?? [];
  for (const attr of Array.from(el.attributes)) {
    if (!kept.includes(attr.name)) el.removeAttribute(attr.name);
  }
  if (tag === 'a' && el.hasAttribute('href')) {
    const href = cleanUrl(el.getAttribute('href'));
    if (href) el.setAttribute('href', href);
    else el.removeAttribute('href');
  }
  cleanChildren(el);
}

export function sanitizeHtml(value: unknown): string {
  const text = cleanText(value, 400_000);
  if (!text) return '';
  const doc = new DOMParser().parseFromString('<!DOCTYPE html><html><head></head><body></body></html>', 'text/html');
  doc.body.innerHTML = text;
  cleanChildren(doc.body);
  return doc.body.innerHTML;
}

const FILE_KINDS: readonly string[] = ['file', 'sheet', 'image', 'fileText'];

export function cleanFiles(value: unknown): FileLink[] {
  if (!Array.isArray(value)) return [];
  const out: FileLink[] = [];
  for (const entry of value.slice(0, 30)) {
    if (!isPlainObject(entry)) continue;
    const url = cleanUrl(entry.url);
    const provider = entry.provider;
    if (!url || typeof provider !== 'string' || !Object.hasOwn(PROVIDERS, provider)) continue;
    out.push({
      provider: provider as FileProvider,
      name: cleanText(entry.name, 200) || 'Archivo',
      kind: (typeof entry.kind === 'string' && FILE_KINDS.includes(entry.kind) ? entry.kind : 'file') as FileKind,
      url,
    });
  }
  return out;
}

export function cleanSubtasks(value: unknown): Subtask[] {
  if (!Array.isArray(value)) return [];
  return value
    .slice(0, 100)
    .map((entry) => (isPlainObject(entry) ? { t: cleanText(entry.t, 300), done: isTrue(entry.done) } : { t: '', done: false }))
    .filter((s) => s.t !== '');
}

const device = (value: unknown) => (value === 'mac' ? 'mac' : 'win');

function common(v: Record<string, unknown>, id: string) {
  const out: { id: string; updatedAt: number; deleted?: true } = { id, updatedAt: clampTime(v.updatedAt) };
  if (v.deleted === true) out.deleted = true;
  return out;
}

export function cleanNote(value: unknown): Note | null {
  if (!isPlainObject(value)) return null;
  const id = validId(value.id);
  if (!id) return null;
  const note: Note = {
    ...common(value, id),
    title: cleanText(value.title, 300),
    html: sanitizeHtml(value.html),
    pinned: false,
    listId: null,
    files: cleanFiles(value.files),
    device: device(value.device),
    createdAt: clampTime(value.createdAt),
  };
  const tags = cleanTags(value.tags);
  if (tags.length) note.tags = tags;
  const day = validDate(value.day);
  if (day) note.day = day;
  return note;
}

export function cleanList(value: unknown): List | null {
  if (!isPlainObject(value)) return null;
  const id = validId(value.id);
  if (!id) return null;
  return {
    ...common(value, id),
    name: cleanText(value.name, 120) || 'Lista compartida',
    type: isListType(value.type) ? value.type : 'personalizada',
    icon: cleanText(value.icon, 40) || 'listTodo',
    color: cleanText(value.color, 30) || 'violeta',
    folderId: null,
    order: 0,
  };
}

function lastValidDates(value: unknown): string[] {
  if (!Array.isArray(value)) return [];
  return value.filter((d): d is string => validDate(d) !== null).slice(-800);
}

function cleanCounts(value: Record<string, unknown>): Record<string, number> {
  const out: Record<string, number> = Object.create(null);
  const days = Object.keys(value).filter((d) => validDate(d) !== null).slice(-800);
  for (const day of days) out[day] = clampNumber(value[day], 0, 100_000, 0);
  return out;
}

/** An item of the list `listId` (never the value's own list). */
export function cleanItem(value: unknown, listId: string): Item | null {
  if (!isPlainObject(value)) return null;
  const id = validId(value.id);
  if (!id) return null;
  const status = value.status === 'doing' || value.status === 'done' ? value.status : 'todo';
  const amount = value.amount;
  const item: Item = {
    ...common(value, id),
    listId,
    title: cleanText(value.title, 500),
    done: isTrue(value.done),
    status,
    due: validDate(value.due),
    time: validTime(value.time),
    prio: clampNumber(value.prio, 0, 3, 0),
    desc: cleanText(value.desc, 20_000),
    subs: cleanSubtasks(value.subs),
    files: cleanFiles(value.files),
    amount: typeof amount === 'number' && Number.isFinite(amount) ? amount : null,
    client: cleanText(value.client, 200),
    kind: value.kind === 'out' ? 'out' : 'in',
    cat: cleanText(value.cat, 60),
    meal: cleanText(value.meal, 60),
    repeat: cleanText(value.repeat, 60),
    log: lastValidDates(value.log),
    link: cleanUrl(value.link),
    people: clampNumber(value.people, 0, 10_000, 0),
    remind: cleanText(value.remind, 40) || 'none',
    device: device(value.device),
    createdAt: clampTime(value.createdAt),
  };
  if (typeof value.goal === 'number') item.goal = clampNumber(value.goal, 1, 1000, 1);
  if (typeof value.unit === 'string') item.unit = cleanText(value.unit, 30);
  if (isPlainObject(value.counts)) item.counts = cleanCounts(value.counts);
  if (typeof value.nudge === 'number') item.nudge = clampNumber(value.nudge, 0, 24, 0);
  const tags = cleanTags(value.tags);
  if (tags.length) item.tags = tags;
  return item;
}
