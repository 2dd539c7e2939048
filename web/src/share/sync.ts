// Keeping shared records in step: push local changes, merge incoming sealed
// records, poll for news (15 s while focused, 60 s otherwise, at once on
// focus, 2.5 s after a change), answers taken a page at a time.
import { now } from '../lib/clock';
import { getRecord, isPlainObject } from '../model/data';
import type { AppData, Share, ShareNews } from '../model/types';
import { addNotif } from '../notify/notices';
import { appStore } from '../store/appStore';
import { putRecord, readRecord, stampFor } from '../store/records';
import { ShareError, shareErrorText, shareRpc } from './client';
import { sharingConfigured, sharingReady } from './config';
import { completeJoin, JoinFailed, joinPending } from './join';
import { applyShareRecords, atServiceTime, localPlaceOf, shareRecords, type IncomingRecord } from './records';
import { SealTooLarge, seal, unseal } from './seal';
import { asArray, asNumber, markShareLost, updateShareMeta, type SyncAnswer } from './shareMeta';
import { cleanName, myShareName, shareById, updateShare } from './shares';
import { clearSyncState, knownUat, lastSeq, membersLoaded, noteUat, setLastSeq, setMembersLoaded } from './syncState';

const PUSH_MAX = 400;
const FOCUSED_MS = 15_000;
const BACKGROUND_MS = 60_000;
const AFTER_CHANGE_MS = 2_500;

interface WireRecord {
  rid: string;
  data: string;
  uat: number;
}

/** The name to put on what I push. */
function pushName(share: Share): string {
  return cleanName(share.myName || myShareName());
}

function pendingRecords(share: Share, data: AppData) {
  return shareRecords(share, data).filter((r) => r.uat > knownUat(share.sid!, r.rid));
}

/** Seals the pending local records; one too large is left out with a notice. */
async function sealPending(share: Share): Promise<WireRecord[]> {
  const name = pushName(share);
  const out: WireRecord[] = [];
  for (const r of pendingRecords(share, appStore.getState().data).slice(0, PUSH_MAX)) {
    try {
      out.push({ rid: r.rid, data: await seal(share.key!, { ...r.value, _n: name }), uat: r.uat });
    } catch (e) {
      if (!(e instanceof SealTooLarge)) throw e;
      // Never pushed: counting it as known keeps it from being tried on every poll.
      noteUat(share.sid!, r.rid, r.uat);
      addNotif(
        {
          id: 'big:' + share.id + ':' + r.rid,
          kind: 'info',
          ref: share.id,
          title: 'Algo de «' + share.title + '» es demasiado grande para compartirlo',
          body: 'Los demás no van a ver ese cambio. Probá achicándolo.',
        },
        { say: true },
      );
    }
  }
  return out;
}

/** Says once that the service refuses a share's changes because it reached its size. */
function tellFull(share: Share, error: ShareError): void {
  const nid = 'full:' + share.id;
  if (appStore.getState().notifs.some((n) => n.id === nid)) return;
  addNotif(
    { id: nid, kind: 'info', ref: share.id, title: shareErrorText(error), body: 'Los cambios de «' + share.title + '» no les llegan a los demás. Probá borrando lo que ya no uses.' },
    { say: true },
  );
}

/** One bri_sync call; a share the service says is lost is marked so, and answers null. */
async function syncCall(id: string, share: Share, since: number, push: WireRecord[]): Promise<SyncAnswer | null> {
  try {
    return ((await shareRpc('bri_sync', { p_share: share.sid, p_token: share.token, p_since: since, p_push: push })) ?? {}) as SyncAnswer;
  } catch (e) {
    if (e instanceof ShareError && (e.code === 'bri_removed' || e.code === 'bri_gone')) {
      markShareLost(id, e.code === 'bri_gone' ? 'gone' : 'removed');
      return null;
    }
    if (e instanceof ShareError && e.code === 'bri_full') tellFull(share, e);
    throw e;
  }
}

/** Merges one answer's records, with news and the latest editor, and keeps its sequence number. */
async function mergeAnswer(id: string, answer: SyncAnswer): Promise<void> {
  const share = shareById(id);
  if (!share?.sid || !share.key) return;
  const sid = share.sid;
  const me = pushName(share);
  const local = new Map(shareRecords(share, appStore.getState().data).map((r) => [r.rid, r.uat] as const));
  const incoming: IncomingRecord[] = [];
  const news: Record<string, ShareNews> = {};
  let edited = share.edited;
  for (const raw of asArray(answer.records)) {
    if (!isPlainObject(raw) || typeof raw.rid !== 'string') continue;
    const rid = raw.rid;
    const at = asNumber(raw.uat);
    const already = knownUat(sid, rid) >= at;
    noteUat(sid, rid, at);
    const value = await unseal(share.key, raw.data);
    if (!isPlainObject(value)) continue;
    const by = cleanName(value._n);
    if (!already && by && at > (edited?.at ?? -1)) edited = { by, at };
    const localAt = local.get(rid);
    if (by && by !== me && (localAt === undefined || at > localAt) && value.deleted !== true) {
      const recordId = rid.startsWith('i:') ? rid.slice(2) : share.localId;
      news[recordId] = { by, at, add: localAt === undefined };
    }
    incoming.push({ rid, value: atServiceTime(value, at) });
  }
  const latest = shareById(id) ?? share;
  appStore.setState((s) => ({ data: applyShareRecords(latest, incoming, s.data), dirtyAt: now() }));
  if (Object.keys(news).length || edited !== latest.edited) {
    updateShare(id, (prev) => ({ news: { ...(prev.news ?? {}), ...news }, edited }));
  }
  setLastSeq(sid, asNumber(answer.seq));
}

// Times a share's record was stamped again after a push not taken; a service
// that keeps refusing it (one that bounds no times) is not asked forever.
const restamped = new Map<string, number>();
const RESTAMP_MAX = 3;

/**
 * A pushed record the service did not take, though its copy there is one this
 * page had already seen (it did not come back as a change): the local edit was
 * made after it, so it is stamped past the service's copy and pushed again.
 * Answers whether it was.
 */
function keepUnsentEdit(share: Share, pushed: WireRecord, heldAt: number | undefined): boolean {
  const key = share.sid! + ' ' + pushed.rid;
  const tries = restamped.get(key) ?? 0;
  const place = localPlaceOf(share, pushed.rid);
  const local = place ? readRecord(place.name, place.id) : undefined;
  if (!place || !local || local.updatedAt !== pushed.uat || tries >= RESTAMP_MAX) {
    noteUat(share.sid!, pushed.rid, pushed.uat);
    return false;
  }
  restamped.set(key, tries + 1);
  const at = Math.max(stampFor(local), (heldAt ?? knownUat(share.sid!, pushed.rid)) + 1);
  putRecord(place.name, { ...local, updatedAt: at } as typeof local);
  return true;
}

/**
 * A pushed record the service took at an earlier time than it was sent with
 * (it bounds times by its clock, and this clock runs ahead): the local copy
 * takes the service's time, or its later stamp would beat the others' later
 * edits here and be pushed back over them.
 */
function takeServiceTime(share: Share, pushed: WireRecord, at: number): void {
  noteUat(share.sid!, pushed.rid, at);
  const place = localPlaceOf(share, pushed.rid);
  const local = place ? readRecord(place.name, place.id) : undefined;
  // Edited again meanwhile: that edit goes out next, and is bounded the same way.
  if (place && local && local.updatedAt === pushed.uat) putRecord(place.name, { ...local, updatedAt: at } as typeof local);
}

/** The service's times for the pushed records it did not take. */
function keptTimes(kept: unknown): Map<string, number> {
  const out = new Map<string, number>();
  for (const k of asArray(kept)) if (isPlainObject(k) && typeof k.rid === 'string') out.set(k.rid, asNumber(k.uat));
  return out;
}

// Pages fetched in one sync; a share with more waits for the next poll.
const MAX_PAGES = 50;

export async function syncShare(id: string): Promise<void> {
  const share = shareById(id);
  if (!share || !share.sid || !share.token || !share.key || share.status !== 'active' || share.deleted) return;
  const sid = share.sid;
  const since = lastSeq(sid);
  const push = share.role !== 'view' && since !== undefined ? await sealPending(share) : [];
  const sent = new Map(push.map((r) => [r.rid, r] as const));
  const answered = new Set<string>();
  let held = new Map<string, number>();
  let from = since ?? 0;
  let answer: SyncAnswer | null = null;
  for (let page = 0; page < MAX_PAGES; page++) {
    answer = await syncCall(id, share, from, page === 0 ? push : []);
    if (!answer) return;
    if (page === 0) held = keptTimes(answer.kept);
    // A pushed record comes back as sent when the service took it; another
    // copy of it means someone changed it meanwhile (the usual merge decides).
    for (const raw of asArray(answer.records)) {
      const mine = isPlainObject(raw) && typeof raw.rid === 'string' ? sent.get(raw.rid) : undefined;
      if (!mine || !isPlainObject(raw)) continue;
      answered.add(mine.rid);
      const taken = raw.data === mine.data;
      if (taken) restamped.delete(sid + ' ' + mine.rid);
      const at = asNumber(raw.uat);
      if (taken && at < mine.uat) takeServiceTime(shareById(id) ?? share, mine, at);
      else noteUat(sid, mine.rid, mine.uat);
    }
    await mergeAnswer(id, answer);
    const next = asNumber(answer.seq);
    if (answer.more !== true || next <= from) break;
    from = next;
  }
  if (!answer) return;
  const complete = answer.more !== true;
  let again = !complete;
  for (const r of push) {
    if (answered.has(r.rid)) continue;
    // Not seen yet (pages left): counted as taken, as the service answered no error.
    if (!complete) noteUat(sid, r.rid, r.uat);
    else if (keepUnsentEdit(shareById(id) ?? share, r, held.get(r.rid))) again = true;
  }
  if (again) schedulePoll();
  if (!membersLoaded(sid)) {
    setMembersLoaded(sid);
    const current = shareById(id);
    if (current && current.role !== 'view' && pendingRecords(current, appStore.getState().data).length) schedulePoll();
  }
  await updateShareMeta(id, answer);
}

const pollable = (data: AppData): Share[] =>
  Object.values(data.shares).filter((s) => !s.deleted && s.status === 'active' && s.sid && s.token && s.key && s.localId);

/** Completes the joins whose download failed; one that cannot be completed is told. */
async function finishJoins(): Promise<void> {
  for (const share of Object.values(appStore.getState().data.shares).filter(joinPending)) {
    await completeJoin(share.id).catch((e: unknown) => {
      if (!(e instanceof JoinFailed)) return; // tried again on the next poll
      addNotif({ id: 'unjoined:' + share.id, kind: 'info', ref: share.id, title: e.message, body: share.title }, { say: true });
    });
  }
}

let polling = false;
let pendingPoll = false;
let afterPoll: (() => void) | null = null;

export async function pollShares(force = false): Promise<void> {
  if (!sharingReady(appStore.getState())) return;
  if (polling) {
    pendingPoll = true;
    return;
  }
  polling = true;
  try {
    await finishJoins();
    const shares = pollable(appStore.getState().data);
    if (!shares.length) return;
    let answer: unknown;
    try {
      answer = await shareRpc('bri_poll', { p: shares.map((s) => ({ s: s.sid, t: s.token })) });
    } catch {
      return;
    }
    const seqs = isPlainObject(answer) ? answer : {};
    for (const share of shares) {
      const state = getRecord(seqs, share.sid!);
      if (state === 'removed' || state === 'gone') {
        markShareLost(share.id, state);
        continue;
      }
      const since = lastSeq(share.sid!);
      const due =
        force ||
        // Not yet synced since the page started.
        since === undefined ||
        !membersLoaded(share.sid!) ||
        (share.role !== 'view' && pendingRecords(share, appStore.getState().data).length > 0) ||
        (typeof state === 'number' && state > since);
      if (due) await syncShare(share.id).catch(() => {});
    }
  } finally {
    polling = false;
    afterPoll?.();
    if (pendingPoll) {
      pendingPoll = false;
      void pollShares();
    }
  }
}

let changeTimer: ReturnType<typeof setTimeout> | null = null;

/** Polls 2.5 s from now (restarting the wait). */
export function schedulePoll(): void {
  if (changeTimer) clearTimeout(changeTimer);
  changeTimer = setTimeout(() => {
    changeTimer = null;
    void pollShares();
  }, AFTER_CHANGE_MS);
}

/** Whether a change of the record set touched a record of an active share I may edit. */
function sharedRecordChanged(prev: AppData, next: AppData): boolean {
  for (const share of Object.values(next.shares)) {
    if (share.deleted || share.status !== 'active' || !share.localId || share.role === 'view') continue;
    if (share.kind === 'note' && prev.notes[share.localId] !== next.notes[share.localId]) return true;
    if (share.kind === 'item' && prev.items[share.localId] !== next.items[share.localId]) return true;
    if (share.kind === 'list') {
      if (prev.lists[share.localId] !== next.lists[share.localId]) return true;
      if (prev.items !== next.items) {
        for (const id of Object.keys(next.items)) {
          if (next.items[id] !== prev.items[id] && (next.items[id]!.listId === share.localId || prev.items[id]?.listId === share.localId)) return true;
        }
      }
    }
  }
  return false;
}

/** Starts the background sync; answers the stop function. */
export function startShareSync(): () => void {
  if (!sharingConfigured()) return () => {};
  const orphans = Object.values(appStore.getState().data.shares).filter((s) => !s.sid && !s.deleted);
  for (const s of orphans) updateShare(s.id, () => ({ deleted: true }));

  let nextTimer: ReturnType<typeof setTimeout> | null = null;
  const focused = () => document.visibilityState === 'visible' && document.hasFocus();
  afterPoll = () => {
    if (nextTimer) clearTimeout(nextTimer);
    nextTimer = setTimeout(() => void pollShares(), focused() ? FOCUSED_MS : BACKGROUND_MS);
  };
  const onFocus = () => void pollShares();
  window.addEventListener('focus', onFocus);
  const unsubscribe = appStore.subscribe((s, prev) => {
    if (s.data === prev.data || !Object.keys(s.data.shares).length) return;
    if (sharedRecordChanged(prev.data, s.data)) schedulePoll();
  });
  void pollShares();
  return () => {
    if (nextTimer) clearTimeout(nextTimer);
    if (changeTimer) clearTimeout(changeTimer);
    nextTimer = changeTimer = null;
    afterPoll = null;
    window.removeEventListener('focus', onFocus);
    unsubscribe();
    clearSyncState();
  };
}
