// The second half of joining: the membership (its token) is already kept in a
// share record without a local copy; this downloads the share's records and
// takes them up as the local copy. It runs right after joining and, when that
// fails (no connection, a service error), again on each poll until it works,
// so an invitation used once is never lost to a failed download.
import { now } from '../lib/clock';
import { getRecord, isPlainObject } from '../model/data';
import type { Share } from '../model/types';
import { appStore } from '../store/appStore';
import { stampFor } from '../store/records';
import { ShareError, shareRpc } from './client';
import { MAIN_RID, applyShareRecords, atServiceTime, type IncomingRecord } from './records';
import { unseal } from './seal';
import { asArray, asNumber, updateShareMeta, type SyncAnswer } from './shareMeta';
import { activeShareOf, cleanName, shareById, shareTitle, updateShare } from './shares';
import { noteUat, setLastSeq, setMembersLoaded } from './syncState';

// Pages read while joining; what is left comes with the next sync.
const MAX_PAGES = 50;

/** A join that cannot be completed: the share was left; the message is ready to show. */
export class JoinFailed extends Error {}

/** A kept membership whose records were not downloaded yet. */
export const joinPending = (s: Share): boolean =>
  !s.deleted && s.status === 'active' && !s.mine && !s.localId && !!s.sid && !!s.token && !!s.key;

export function leaveQuietly(sid: string, token: string): void {
  void shareRpc('bri_leave', { p_share: sid, p_token: token }).catch(() => {});
}

function fail(id: string, share: Share, message: string, leave = true): never {
  if (leave) leaveQuietly(share.sid!, share.token!);
  updateShare(id, () => ({ status: 'left', deleted: true }));
  throw new JoinFailed(message);
}

/** Downloads a pending share and takes it up; answers the share. Service errors go to the caller. */
export async function completeJoin(id: string): Promise<Share | undefined> {
  const share = shareById(id);
  if (!share || !joinPending(share)) return share;
  const { sid, token, key, kind } = share as Share & { sid: string; token: string; key: string };
  const records: (IncomingRecord & { uat: number })[] = [];
  let answer: SyncAnswer = {};
  let since = 0;
  for (let page = 0; page < MAX_PAGES; page++) {
    try {
      answer = ((await shareRpc('bri_sync', { p_share: sid, p_token: token, p_since: since, p_push: [] })) ?? {}) as SyncAnswer;
    } catch (e) {
      if (e instanceof ShareError && (e.code === 'bri_removed' || e.code === 'bri_gone')) {
        updateShare(id, () => ({ status: e.code === 'bri_gone' ? 'gone' : 'removed', deleted: true }));
      }
      throw e;
    }
    for (const raw of asArray(answer.records)) {
      if (!isPlainObject(raw) || typeof raw.rid !== 'string') continue;
      const value = await unseal(key, raw.data);
      if (isPlainObject(value)) records.push({ rid: raw.rid, value: atServiceTime(value, asNumber(raw.uat)), uat: asNumber(raw.uat) });
    }
    const next = asNumber(answer.seq);
    if (answer.more !== true || next <= since) break;
    since = next;
  }
  let edited: Share['edited'];
  for (const r of records) {
    const by = cleanName((r.value as { _n?: unknown })._n);
    if (by && r.uat > (edited?.at ?? -1)) edited = { by, at: r.uat };
  }
  const main = records.find((r) => r.rid === MAIN_RID[kind]);
  const localId = (main?.value as { id?: unknown } | undefined)?.id;
  if (typeof localId !== 'string' || !localId) fail(id, share, 'Lo compartido está vacío o no se pudo leer.');

  const data = appStore.getState().data;
  const collection = kind === 'note' ? data.notes : kind === 'list' ? data.lists : data.items;
  if (getRecord<unknown>(collection, localId)) {
    // The same membership, already taken up on another of my devices: nothing to leave.
    const same = Object.values(data.shares).some((s) => s.id !== id && s.sid === sid && s.token === token && !s.deleted);
    const message = activeShareOf(data, kind, localId) ? 'Eso ya está en tu Brisel.' : 'Ya tenés algo con el mismo identificador. No se pudo sumar.';
    fail(id, share, message, !same);
  }
  appStore.setState((s) => {
    const current = getRecord(s.data.shares, id) ?? share;
    const merged = applyShareRecords({ kind, localId }, records, s.data);
    const stored: Share = { ...current, localId, title: shareTitle(merged, kind, localId, current.title), updatedAt: stampFor(current) };
    if (edited) stored.edited = edited;
    return { data: { ...merged, shares: { ...merged.shares, [id]: stored } }, dirtyAt: now() };
  });
  for (const r of records) noteUat(sid, r.rid, r.uat);
  setLastSeq(sid, asNumber(answer.seq));
  setMembersLoaded(sid);
  await updateShareMeta(id, answer);
  return shareById(id);
}
