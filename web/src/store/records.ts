// Writing records through the store: copy on write of the changed collection,
// `updatedAt` stamped, `dirtyAt` set, all in one store change.
import { now } from '../lib/clock';
import { getRecord, timeOf, withRecord } from '../model/data';
import { withinLimits } from '../model/limits';
import type { AppData, CollectionName } from '../model/types';
import { appStore } from './appStore';

export type RecordOf<K extends CollectionName> = AppData[K][string];

/**
 * The time to stamp on a change of `prev`: now, but always later than the
 * record's last time, so an edit made on a computer whose clock is behind
 * still wins the merge.
 */
export function stampFor(prev: unknown): number {
  return Math.max(now(), timeOf(prev) + 1);
}

export function readRecord<K extends CollectionName>(name: K, id: string): RecordOf<K> | undefined {
  return getRecord<unknown>(appStore.getState().data[name], id) as RecordOf<K> | undefined;
}

/**
 * Stores `record` (already stamped) under its id, within the model's limits:
 * every path that makes or changes a record passes here.
 */
export function putRecord<K extends CollectionName>(name: K, record: RecordOf<K>): void {
  const kept = withinLimits(name, record, readRecord(name, record.id));
  appStore.setState((s) => ({
    data: { ...s.data, [name]: withRecord<unknown>(s.data[name], record.id, kept) },
    dirtyAt: now(),
  }));
}

/**
 * Changes the existing record `id` with `change` and stamps it; an unknown id
 * changes nothing. Answers the new record.
 */
export function updateRecord<K extends CollectionName>(
  name: K,
  id: string,
  change: (prev: RecordOf<K>) => Partial<RecordOf<K>>,
): RecordOf<K> | null {
  const prev = readRecord(name, id);
  if (!prev) return null;
  const next = { ...prev, ...change(prev), id: prev.id, updatedAt: stampFor(prev) } as RecordOf<K>;
  putRecord(name, next);
  return next;
}

/** How many records a collection holds, tombstones included. */
export function countRecords(name: CollectionName): number {
  return Object.keys(appStore.getState().data[name]).length;
}
