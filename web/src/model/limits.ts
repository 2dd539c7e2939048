// The limits of the data model, kept by every record the store writes: texts
// cut to their length, dates and times that are real ones. A record from
// outside goes through the stricter cleaning of the bridge; this is what the
// page's own paths (typing, pasting, orders) may not exceed either.
import { cleanText, validDate, validTime } from './sanitize';
import type { CollectionName } from './types';

/** The longest text each field may hold, in UTF-16 code units. */
export const TEXT_LIMITS: { readonly [K in CollectionName]?: Readonly<Record<string, number>> } = {
  items: { title: 500, desc: 20_000, client: 200, cat: 60, meal: 60, repeat: 60, unit: 30, remind: 40 },
  notes: { title: 300, html: 400_000 },
  lists: { name: 120 },
};

const SUBTASK_TEXT = 300;
const SUBTASKS = 100;

// Calendar days ("YYYY-MM-DD") and clock times ("HH:MM"). An unusable value
// keeps the field as it was; on a new record it becomes the field's empty
// value (absent for a note's day).
type Checked = { field: string; valid: (v: unknown) => unknown; empty?: null | '' };
const CHECKED: { readonly [K in CollectionName]?: readonly Checked[] } = {
  items: [
    { field: 'due', valid: validDate, empty: null },
    { field: 'time', valid: validTime, empty: '' },
  ],
  notes: [{ field: 'day', valid: validDate }],
};

function keepValid(out: Record<string, unknown>, prev: Record<string, unknown> | undefined, checks: readonly Checked[]): void {
  for (const { field, valid, empty } of checks) {
    const value = out[field];
    if (value === null || value === undefined || value === '' || valid(value)) continue;
    if (prev && Object.hasOwn(prev, field)) out[field] = prev[field];
    else if (empty !== undefined) out[field] = empty;
    else delete out[field];
  }
}

/**
 * `record` as the collection `name` may store it. `prev` is the stored record
 * it replaces, whose value a field keeps when the new one is not a real date
 * or time.
 */
export function withinLimits<T extends object>(name: CollectionName, record: T, prev?: T): T {
  const out = { ...record } as Record<string, unknown>;
  for (const [field, n] of Object.entries(TEXT_LIMITS[name] ?? {})) {
    if (typeof out[field] === 'string') out[field] = cleanText(out[field], n);
  }
  keepValid(out, prev as Record<string, unknown> | undefined, CHECKED[name] ?? []);
  if (name === 'items' && Array.isArray(out.subs)) {
    out.subs = (out.subs as { t?: unknown }[]).slice(0, SUBTASKS).map((s) => (typeof s?.t === 'string' ? { ...s, t: cleanText(s.t, SUBTASK_TEXT) } : s));
  }
  return out as T;
}
