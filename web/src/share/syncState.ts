// What this page knows of each share: the latest time of each record seen or
// pushed, the last sequence number received, and whether the members were
// loaded once since the page started. The first two are kept in the saved
// state (with the records they describe, in the same save), so a restart goes
// on from where the last sync ended.
import { clampTime } from '../model/sanitize';
import { appStore } from '../store/appStore';
import type { ShareSyncEntry } from '../store/types';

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

/** Puts what is known of a share into the saved state; call it in step with the records it describes. */
export function saveSyncState(sid: string): void {
  const seq = seqs.get(sid);
  if (seq === undefined) return;
  const entry: ShareSyncEntry = { seq, known: Object.fromEntries(known.get(sid) ?? []) };
  appStore.setState((s) => ({ shareSync: { ...s.shareSync, [sid]: entry } }));
}

/** Takes up the saved positions of the shares still synced; the others are dropped. */
export function loadSyncState(active: ReadonlySet<string>): void {
  const saved = appStore.getState().shareSync;
  const kept: Record<string, ShareSyncEntry> = {};
  for (const sid of Object.keys(saved)) {
    if (!active.has(sid)) continue;
    const entry = saved[sid]!;
    kept[sid] = entry;
    if (seqs.has(sid)) continue;
    seqs.set(sid, entry.seq);
    known.set(sid, new Map(Object.entries(entry.known)));
  }
  if (Object.keys(kept).length !== Object.keys(saved).length) appStore.setState({ shareSync: kept });
}

export function clearSyncState(): void {
  known.clear();
  seqs.clear();
  loaded.clear();
}
