// The sync file "brisel-data.json": what a device writes, and what is taken
// from a copy read back from Drive.
import { emptyData, isPlainObject, recordMap } from '../model/data';
import { COLLECTIONS, type AppData } from '../model/types';
import { now } from '../lib/clock';

export const SYNC_FILE_NAME = 'brisel-data.json';

export interface SyncFile {
  app: 'brisel';
  schema: 1;
  savedAt: number;
  device: string;
  data: AppData;
}

export function syncFileText(data: AppData, device: string): string {
  const file: SyncFile = { app: 'brisel', schema: 1, savedAt: now(), device, data };
  return JSON.stringify(file);
}

/** Whether `value` holds a "__proto__" key at any depth. */
function holdsProtoKey(value: unknown, depth = 0): boolean {
  if (depth > 32 || typeof value !== 'object' || value === null) return false;
  for (const key of Object.keys(value)) {
    if (key === '__proto__') return true;
    if (holdsProtoKey((value as Record<string, unknown>)[key], depth + 1)) return true;
  }
  return false;
}

/** A record as the merge can take it: a plain object with a text id and nothing that could reach a prototype. */
function soundRecord(key: string, record: unknown): boolean {
  return key !== '__proto__' && isPlainObject(record) && typeof record.id === 'string' && !holdsProtoKey(record);
}

/**
 * The record set of a sync file's JSON, over the empty set so every collection
 * exists; what is not a sound record is left out.
 */
export function dataOfSyncFile(file: unknown): AppData {
  const out = emptyData();
  const data = isPlainObject(file) ? file.data : undefined;
  if (!isPlainObject(data)) return out;
  for (const name of COLLECTIONS) {
    const map = data[name];
    if (!isPlainObject(map)) continue;
    const kept = recordMap<unknown>();
    for (const key of Object.keys(map)) if (soundRecord(key, map[key])) kept[key] = map[key];
    (out as unknown as Record<string, unknown>)[name] = kept;
  }
  return out;
}

/** A multipart boundary that does not occur in any of `parts`. */
export function boundaryFor(parts: string[]): string {
  for (;;) {
    const random = crypto.getRandomValues(new Uint8Array(18));
    const boundary = 'brisel' + Array.from(random, (b) => b.toString(36).padStart(2, '0')).join('');
    if (!parts.some((part) => part.includes(boundary))) return boundary;
  }
}

/** The body of the multipart upload that creates the sync file, and its boundary. */
export function multipartCreate(fileText: string): { boundary: string; body: string } {
  const metadata = JSON.stringify({ name: SYNC_FILE_NAME, parents: ['appDataFolder'], mimeType: 'application/json' });
  const boundary = boundaryFor([metadata, fileText]);
  const body =
    `--${boundary}\r\nContent-Type: application/json; charset=UTF-8\r\n\r\n${metadata}\r\n` +
    `--${boundary}\r\nContent-Type: application/json\r\n\r\n${fileText}\r\n--${boundary}--`;
  return { boundary, body };
}
