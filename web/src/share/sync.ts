// Keeping shared records in step: push local changes, merge incoming sealed
// records, poll for news (15 s while focused, 60 s otherwise, at once on
// focus, 2.5 s after a change), and tell the owner and members what changed.
import { now } from '../lib/clock';
import { getRecord, isPlainObject } from '../model/data';
import type { AppData, Share, ShareInvite, ShareMember, ShareNews } from '../model/types';
import { addNotif } from '../notify/notices';
import { appStore } from '../store/appStore';
import { ShareError, shareRpc } from './client';
import { sharingConfigured, sharingReady } from './config';
import { KIND } from './labels';
import { registerShareNoticeActions } from './noticeActions';
import { applyShareRecords, shareRecords, type IncomingRecord } from './records';
import { SealTooLarge, seal, unseal } from './seal';
import { cleanName, myShareName, shareById, shareTitle, updateShare } from './shares';
import {
  clearSyncState,
  knownUat,
  lastSeq,
  membersLoaded,
  noteUat,
  setLastSeq,
  setMembersLoaded,
} from './syncState';

const PUSH_MAX = 400;
const DAY = 86_400_000;
const FOCUSED_MS = 15_000;
const BACKGROUND_MS = 60_000;
const AFTER_CHANGE_MS = 2_500;

interface WireRecord {
  rid: string;
  data: string;
  uat: number;
}

export interface SyncAnswer {
  records?: unknown;
  seq?: unknown;
  members?: unknown;
  invites?: unknown;
  role?: unknown;
}

const asArray = (v: unknown): unknown[] => (Array.isArray(v) ? v : []);
const asNumber = (v: unknown): number => (typeof v === 'number' && Number.isFinite(v) ? v : 0);

/** The name to put on what I push. */
function pushName(share: Share): string {
  return cleanName(share.myName || myShareName());
}

function pendingRecords(share: Share, data: AppData) {
  return shareRecords(share, data).filter((r) => r.uat > knownUat(share.sid!, r.rid));
}

/** The service says the share ended or I lost access. */
export function markShareLost(id: string, how: 'gone' | 'removed'): void {
  const share = shareById(id);
  if (!share || share.status !== 'active') return;
  if (share.mine) {
    updateShare(id, () => ({ status: 'gone', deleted: true }));
    return;
  }
  updateShare(id, () => ({ status: how }));
  const title =
    how === 'gone'
      ? (share.ownerName || 'Quien lo compartió') + ' dejó de compartir «' + share.title + '»'
      : 'Ya no tenés acceso a ' + KIND[share.kind].the + ' «' + share.title + '»';
  const where = share.kind === 'note' ? 'Notas' : share.kind === 'list' ? 'tus listas' : 'Tareas';
  addNotif(
    { id: 'lost:' + id, kind: 'info', ref: id, title, body: 'Tu copia quedó en ' + where + ', pero ya no se actualiza.' },
    { say: true },
  );
}

async function memberOf(key: string, raw: unknown): Promise<ShareMember | null> {
  if (!isPlainObject(raw) || typeof raw.id !== 'string') return null;
  const sealed = await unseal(key, raw.name);
  const name = cleanName(isPlainObject(sealed) ? sealed.n : '') || 'Alguien';
  const role = raw.role === 'owner' || raw.role === 'edit' || raw.role === 'view' ? raw.role : 'view';
  const member: ShareMember = { id: raw.id, role, joined: asNumber(raw.joined), name };
  if (raw.me === true) member.me = true;
  return member;
}

const same = (a: unknown, b: unknown): boolean => JSON.stringify(a ?? null) === JSON.stringify(b ?? null);

/** Members and invitations as the service answered them, with the notices they bring. */
export async function updateShareMeta(id: string, answer: SyncAnswer): Promise<void> {
  const share = shareById(id);
  if (!share?.key) return;
  const members = (await Promise.all(asArray(answer.members).map((m) => memberOf(share.key!, m)))).filter(
    (m): m is ShareMember => m !== null,
  );
  const current = shareById(id) ?? share;
  let invites = (current.invites ?? []) as ShareInvite[];
  if (current.mine) {
    const answered = new Map(
      asArray(answer.invites)
        .filter(isPlainObject)
        .map((i) => [i.id, i] as const),
    );
    invites = invites.map((inv) => {
      const a = answered.get(inv.id);
      return a ? { ...inv, state: a.state, role: a.role, expires: asNumber(a.expires) } : inv;
    });
    const before = current.members as ShareMember[] | undefined;
    if (before && before.length) {
      const had = new Set(before.map((m) => m.id));
      for (const m of members) {
        if (m.me || m.role === 'owner' || had.has(m.id)) continue;
        addNotif(
          {
            id: 'join:' + id + ':' + m.id,
            kind: 'accepted',
            ref: id,
            title: m.name + ' se unió a ' + KIND[current.kind].the + ' «' + current.title + '»',
          },
          { say: true },
        );
      }
    }
    const notifs = appStore.getState().notifs;
    for (const inv of invites) {
      const left = asNumber(inv.expires) - now();
      if (inv.state !== 'ok' || left <= 0 || left >= 2 * DAY) continue;
      const nid = 'exp:' + String(inv.id);
      if (notifs.some((n) => n.id === nid)) continue;
      addNotif(
        {
          id: nid,
          kind: 'invite',
          ref: id + '|' + String(inv.id),
          title: 'La invitación' + (inv.for ? ' para ' + String(inv.for) : '') + ' vence ' + (left < DAY ? 'mañana' : 'en 2 días') + ' y todavía no se usó',
          body: KIND[current.kind].tag + ' «' + current.title + '»',
        },
        { say: true },
      );
    }
  }
  const title = shareTitle(appStore.getState().data, current.kind, current.localId, current.title);
  const role = answer.role === 'owner' || answer.role === 'edit' || answer.role === 'view' ? answer.role : current.role;
  const ownerName = String(members.find((m) => m.role === 'owner')?.name ?? current.ownerName ?? '');
  if (
    !same(members, current.members) ||
    !same(invites, current.invites) ||
    title !== current.title ||
    role !== current.role ||
    ownerName !== current.ownerName
  ) {
    updateShare(id, () => ({ members, invites, title, role, ownerName }));
  }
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

export async function syncShare(id: string): Promise<void> {
  const share = shareById(id);
  if (!share || !share.sid || !share.token || !share.key || share.status !== 'active' || share.deleted) return;
  const sid = share.sid;
  const since = lastSeq(sid);
  const push = share.role !== 'view' && since !== undefined ? await sealPending(share) : [];
  let answer: SyncAnswer;
  try {
    answer = ((await shareRpc('bri_sync', { p_share: sid, p_token: share.token, p_since: since ?? 0, p_push: push })) ?? {}) as SyncAnswer;
  } catch (e) {
    if (e instanceof ShareError && (e.code === 'bri_removed' || e.code === 'bri_gone')) {
      markShareLost(id, e.code === 'bri_gone' ? 'gone' : 'removed');
      return;
    }
    throw e;
  }
  for (const r of push) noteUat(sid, r.rid, r.uat);

  const me = pushName(share);
  const data = appStore.getState().data;
  const local = new Map(shareRecords(share, data).map((r) => [r.rid, r.uat] as const));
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
    incoming.push({ rid, value });
  }
  const latest = shareById(id) ?? share;
  appStore.setState((s) => ({ data: applyShareRecords(latest, incoming, s.data), dirtyAt: now() }));
  if (Object.keys(news).length || edited !== share.edited) {
    updateShare(id, (prev) => ({ news: { ...(prev.news ?? {}), ...news }, edited }));
  }
  setLastSeq(sid, asNumber(answer.seq));
  if (!membersLoaded(sid)) {
    setMembersLoaded(sid);
    const current = shareById(id);
    if (current && current.role !== 'view' && pendingRecords(current, appStore.getState().data).length) schedulePoll();
  }
  await updateShareMeta(id, answer);
}

const pollable = (data: AppData): Share[] =>
  Object.values(data.shares).filter((s) => !s.deleted && s.status === 'active' && s.sid && s.token && s.key && s.localId);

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
        since === undefined ||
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
export function startSharing(): () => void {
  if (!sharingConfigured()) return () => {};
  registerShareNoticeActions();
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
