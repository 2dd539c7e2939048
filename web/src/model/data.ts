import { now } from '../lib/clock';
import { COLLECTIONS, type AppData, type BaseRecord, type RecordMap } from './types';

const DAY_MS = 86_400_000;

// Record maps have no prototype, and every read goes through an own-property
// test: ids and tag names come from outside and may be "__proto__" or
// "constructor".

/** A new empty record map. */
export function recordMap<T>(): RecordMap<T> {
  return Object.create(null) as RecordMap<T>;
}

/** A prototype-less copy of a map (an unusable value gives an empty map). */
export function toRecordMap<T>(value: unknown): RecordMap<T> {
  const out = recordMap<T>();
  if (!isPlainObject(value)) return out;
  for (const key of Object.keys(value)) out[key] = (value as Record<string, T>)[key];
  return out;
}

/**
 * A prototype-less copy of a collection without the entries that are not
 * records: a null or a number under an id (a damaged file or copy) would
 * break every view that reads the collection.
 */
export function recordsOnly<T>(value: unknown): RecordMap<T> {
  const out = recordMap<T>();
  if (!isPlainObject(value)) return out;
  for (const key of Object.keys(value)) if (isPlainObject(value[key])) out[key] = value[key] as T;
  return out;
}

export function isPlainObject(value: unknown): value is Record<string, unknown> {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

/** The record under `id`, never an inherited property. */
export function getRecord<T>(map: RecordMap<T> | undefined | null, id: string): T | undefined {
  return map && Object.hasOwn(map, id) ? map[id] : undefined;
}

/** A copy of `map` with `record` under `id` (copy on write). */
export function withRecord<T>(map: RecordMap<T>, id: string, record: T): RecordMap<T> {
  const out = toRecordMap<T>(map);
  out[id] = record;
  return out;
}

/** A record's time; a missing or unusable one counts as 0. */
export function timeOf(record: unknown): number {
  const t = isPlainObject(record) ? record.updatedAt : undefined;
  return typeof t === 'number' && Number.isFinite(t) ? t : 0;
}

export function emptyData(): AppData {
  return {
    folders: recordMap(),
    lists: recordMap(),
    items: recordMap(),
    notes: recordMap(),
    contacts: recordMap(),
    shares: recordMap(),
    templates: recordMap(),
    tags: recordMap(),
  };
}

/** Per id, the strictly newer record; on equal times `a`'s stays. */
export function mergeCollection<T>(a: RecordMap<T> | undefined, b: RecordMap<T> | undefined): RecordMap<T> {
  const out = recordsOnly<T>(a);
  if (!isPlainObject(b)) return out;
  for (const id of Object.keys(b)) {
    const theirs = b[id];
    if (!isPlainObject(theirs)) continue;
    if (!Object.hasOwn(out, id) || timeOf(theirs) > timeOf(out[id])) out[id] = theirs;
  }
  return out;
}

export function mergeData(a: Partial<AppData> | undefined, b: Partial<AppData> | undefined): AppData {
  const out = emptyData();
  for (const name of COLLECTIONS) {
    (out as unknown as Record<string, unknown>)[name] = mergeCollection<unknown>(a?.[name], b?.[name]);
  }
  return out;
}

/** The change fingerprint: equal exactly when ids, times and deletion marks are equal. */
export function fingerprint(data: Partial<AppData> | undefined): string {
  return COLLECTIONS.map((name) => {
    const map = data?.[name] as RecordMap<BaseRecord> | undefined;
    if (!isPlainObject(map)) return '';
    return Object.keys(map)
      .sort()
      .map((id) => `${id}:${timeOf(map[id])}:${map[id]?.deleted === true ? 1 : 0}`)
      .join(',');
  }).join('|');
}

const purgeable = (r: BaseRecord | undefined, cutoff: number) => r?.deleted === true && timeOf(r) < cutoff;

/** Whether `data` holds a tombstone older than `days`: a look, without the copy `purgeOld` makes. */
export function hasOld(data: Partial<AppData>, days = 30): boolean {
  const cutoff = now() - days * DAY_MS;
  return COLLECTIONS.some((name) => {
    const map = data[name] as RecordMap<BaseRecord> | undefined;
    return isPlainObject(map) && Object.values(map).some((r) => purgeable(r, cutoff));
  });
}

/** A copy without the tombstones older than `days`. */
export function purgeOld(data: Partial<AppData>, days = 30): AppData {
  const cutoff = now() - days * DAY_MS;
  const out = emptyData();
  for (const name of COLLECTIONS) {
    const map = data[name] as RecordMap<BaseRecord> | undefined;
    const kept = recordMap<BaseRecord>();
    if (isPlainObject(map)) {
      for (const id of Object.keys(map)) {
        const r = map[id];
        if (!purgeable(r, cutoff)) kept[id] = r;
      }
    }
    (out as unknown as Record<string, unknown>)[name] = kept;
  }
  return out;
}

const BASE36 = '0123456789abcdefghijklmnopqrstuvwxyz';

/** The prefix, the time in base 36 and five random base-36 characters. */
export function newId(prefix: string): string {
  const bytes = crypto.getRandomValues(new Uint8Array(5));
  let tail = '';
  // 252 is the largest multiple of 36 below 256: rejecting above it keeps the draw even.
  for (let i = 0; i < 5; i++) {
    let b = bytes[i]!;
    while (b >= 252) b = crypto.getRandomValues(new Uint8Array(1))[0]!;
    tail += BASE36[b % 36];
  }
  return prefix + now().toString(36) + tail;
}

const ID_PATTERN = /^[A-Za-z]{1,4}[A-Za-z0-9]{6,40}$/;

/** The value when it is a well-formed id, else null. */
export function validId(value: unknown): string | null {
  return typeof value === 'string' && ID_PATTERN.test(value) ? value : null;
}
