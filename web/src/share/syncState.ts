// What this page knows of each share, kept in memory for the life of the page
// and cleared when sharing stops (never saved): the latest time of each record
// seen or pushed, the last sequence number received, and whether the share was
// synced once since the page started. Each start therefore downloads every
// share once from the beginning before it pushes.
import { clampTime } from '../model/sanitize';

const known = new Map<string, Map<string, number>>();
const seqs = new Map<string, number>();
const loaded = new Set<string>();

export function knownUat(sid: string, rid: string): number {
  return known.get(sid)?.get(rid) ?? -1;
}

/**
 * Records a time seen for a record, keeping the larger. Times come from other
 * devices: one far in the future is clamped (as the record itself is when it
 * is stored), or this device could never push its own later edits.
 */
export function noteUat(sid: string, rid: string, uat: number): void {
  let map = known.get(sid);
  if (!map) known.set(sid, (map = new Map()));
  const at = clampTime(uat);
  if (at > (map.get(rid) ?? -1)) map.set(rid, at);
}

export const lastSeq = (sid: string): number | undefined => seqs.get(sid);
export const setLastSeq = (sid: string, seq: number): void => void seqs.set(sid, seq);
export const membersLoaded = (sid: string): boolean => loaded.has(sid);
export const setMembersLoaded = (sid: string): void => void loaded.add(sid);

export function clearSyncState(): void {
  known.clear();
  seqs.clear();
  loaded.clear();
}
