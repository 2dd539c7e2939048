// The share operations a user starts: share a record and invite someone,
// revoke an invitation, change or remove a member, leave, preview an
// invitation and join. Each fails with a Spanish message ready to show.
import { now } from '../lib/clock';
import { getRecord, isPlainObject, newId } from '../model/data';
import type { Share, ShareInvite, ShareMember } from '../model/types';
import { appStore } from '../store/appStore';
import { putRecord } from '../store/records';
import { setSettings } from '../store/uiActions';
import { ShareError, failWith, shareRpc, shareErrorText } from './client';
import { siteAddress, sharingReady } from './config';
import { isKind, type ShareKind } from './labels';
import { inviteId, randomToken, seal, unseal } from './seal';
import { activeShareOf, cleanName, myShareName, shareById, shareTitle, updateShare } from './shares';
import { setLastSeq } from './syncState';
import { completeJoin, JoinFailed, leaveQuietly } from './join';
import { syncShare } from './sync';
import type { InviteLink } from './inviteLink';

const INVITE_DAYS = 7;
const DAY = 86_400_000;
const NOT_AVAILABLE = 'Compartir no está disponible en esta versión de Brisel.';

export function inviteLinkText(invite: string, secret: string, key: string): string {
  return `${siteAddress()}/i/${invite}#${secret}.${key}`;
}

async function rpc(name: string, args: Record<string, unknown>): Promise<unknown> {
  try {
    return await shareRpc(name, args);
  } catch (e) {
    throw failWith(e);
  }
}

/** The active share of a record, made (owner) when there is none. */
export async function ensureShare(kind: ShareKind, localId: string): Promise<Share> {
  const existing = activeShareOf(appStore.getState().data, kind, localId);
  if (existing) {
    if (!existing.mine) throw new Error('Solo quien lo compartió puede invitar a otras personas.');
    return existing;
  }
  const token = randomToken();
  const key = randomToken();
  const name = myShareName();
  const sid = await rpc('bri_share_create', { p_kind: kind, p_token: token, p_name: await seal(key, { n: name }) });
  if (typeof sid !== 'string' || !sid) throw new Error(shareErrorText(new ShareError('bri_bad', 200)));
  const at = now();
  const share: Share = {
    id: newId('sh'),
    kind,
    localId,
    mine: true,
    sid,
    token,
    key,
    role: 'owner',
    myName: name,
    ownerName: name,
    members: [],
    invites: [],
    status: 'active',
    createdAt: at,
    updatedAt: at,
    title: shareTitle(appStore.getState().data, kind, localId),
  };
  putRecord('shares', share);
  setLastSeq(sid, 0);
  await syncShare(share.id).catch(() => {});
  return shareById(share.id) ?? share;
}

/** Counts the live items of a list. */
function itemCount(listId: string): number {
  return Object.values(appStore.getState().data.items).filter((i) => i.listId === listId && !i.deleted).length;
}

export async function createInvite(kind: ShareKind, localId: string, role: 'edit' | 'view', forName: string): Promise<ShareInvite> {
  if (!sharingReady(appStore.getState())) throw new Error(NOT_AVAILABLE);
  let share = await ensureShare(kind, localId);
  const name = myShareName();
  if (!share.myName && name) {
    await rpc('bri_rename', { p_share: share.sid, p_token: share.token, p_name: await seal(share.key!, { n: name }) });
    share = updateShare(share.id, () => ({ myName: name, ownerName: name })) ?? share;
  }
  const id = inviteId();
  const secret = randomToken(18);
  const preview = { t: share.title, k: kind, n: kind === 'list' ? itemCount(localId) : 0, o: share.myName || name };
  await rpc('bri_invite_create', {
    p_share: share.sid,
    p_token: share.token,
    p_invite: id,
    p_secret: secret,
    p_role: role,
    p_preview: await seal(share.key!, preview),
    p_days: INVITE_DAYS,
  });
  const at = now();
  const invite: ShareInvite = { id, link: inviteLinkText(id, secret, share.key!), role, expires: at + INVITE_DAYS * DAY, state: 'ok', createdAt: at };
  const who = cleanName(forName);
  if (who) invite.for = who;
  updateShare(share.id, (prev) => ({ invites: [...((prev.invites ?? []) as ShareInvite[]), invite] }));
  return invite;
}

function withCredentials(id: string): Share & { sid: string; token: string } {
  const share = shareById(id);
  if (!share?.sid || !share.token) throw new Error(shareErrorText(new ShareError('bri_gone', 0)));
  return share as Share & { sid: string; token: string };
}

export async function revokeInvite(shareId: string, invite: string): Promise<void> {
  const share = withCredentials(shareId);
  await rpc('bri_invite_revoke', { p_share: share.sid, p_token: share.token, p_invite: invite });
  updateShare(shareId, (prev) => ({
    invites: ((prev.invites ?? []) as ShareInvite[]).map((i) => (i.id === invite ? { ...i, state: 'revoked' } : i)),
  }));
}

export async function setMemberRole(shareId: string, member: string, role: 'edit' | 'view' | 'removed'): Promise<void> {
  const share = withCredentials(shareId);
  await rpc('bri_member_set', { p_share: share.sid, p_token: share.token, p_member: member, p_role: role });
  updateShare(shareId, (prev) => {
    const members = (prev.members ?? []) as ShareMember[];
    return {
      members: role === 'removed' ? members.filter((m) => m.id !== member) : members.map((m) => (m.id === member ? { ...m, role } : m)),
    };
  });
}

export async function leaveShare(shareId: string): Promise<void> {
  const share = shareById(shareId);
  if (!share) return;
  if (share.sid && share.token) {
    try {
      await shareRpc('bri_leave', { p_share: share.sid, p_token: share.token });
    } catch (e) {
      if (!(e instanceof ShareError && (e.code === 'bri_gone' || e.code === 'bri_removed'))) throw failWith(e);
    }
  }
  updateShare(shareId, () => (share.mine ? { status: 'left', deleted: true } : { status: 'left' }));
}

export type Peek =
  | { state: 'gone' }
  | { state: string; kind: ShareKind; role: 'edit' | 'view'; expires: number; title: string; owner: string; count: number };

export async function peekInvite(link: InviteLink): Promise<Peek> {
  const answer = await rpc('bri_invite_peek', { p_invite: link.invite, p_secret: link.secret });
  if (!isPlainObject(answer) || answer.state === 'gone' || typeof answer.state !== 'string') return { state: 'gone' };
  const preview = await unseal(link.key, answer.preview);
  if (!isPlainObject(preview) || !isKind(answer.kind)) return { state: 'gone' };
  return {
    state: answer.state,
    kind: answer.kind,
    role: answer.role === 'view' ? 'view' : 'edit',
    expires: typeof answer.expires === 'number' ? answer.expires : 0,
    title: typeof preview.t === 'string' && preview.t.length <= 200 ? preview.t : '',
    owner: typeof preview.o === 'string' && preview.o.length <= 60 ? preview.o : '',
    count: typeof preview.n === 'number' ? preview.n : 0,
  };
}

/**
 * Joins with an invitation. The membership is kept as soon as the service
 * grants it; when the download that follows fails, the share is answered
 * without a local copy (`localId` empty) and polls complete it later.
 */
export async function joinShare(link: InviteLink, typedName: string, title = ''): Promise<Share> {
  if (!sharingReady(appStore.getState())) throw new Error(NOT_AVAILABLE);
  const name = cleanName(typedName);
  if (!name) throw new Error('Escribí tu nombre.');
  const token = randomToken();
  const joined = await rpc('bri_join', {
    p_invite: link.invite,
    p_secret: link.secret,
    p_token: token,
    p_name: await seal(link.key, { n: name }),
  });
  const ans = isPlainObject(joined) ? joined : {};
  const sid = typeof ans.share === 'string' ? ans.share : '';
  const kind: ShareKind = isKind(ans.kind) ? ans.kind : 'note';
  const role = ans.role === 'view' ? 'view' : 'edit';
  if (Object.values(appStore.getState().data.shares).some((s) => !s.deleted && s.status === 'active' && s.sid === sid)) {
    leaveQuietly(sid, token);
    throw new Error('Eso ya está en tu Brisel.');
  }
  const at = now();
  const share: Share = {
    id: newId('sh'),
    kind,
    localId: '',
    mine: false,
    sid,
    token,
    key: link.key,
    role,
    myName: name,
    members: [],
    status: 'active',
    createdAt: at,
    updatedAt: at,
    title: title.trim().slice(0, 200),
  };
  putRecord('shares', share);
  if (!appStore.getState().settings.shareName?.trim()) setSettings({ shareName: name });
  try {
    return (await completeJoin(share.id)) ?? share;
  } catch (e) {
    if (e instanceof JoinFailed) throw e;
    return shareById(share.id) ?? share;
  }
}

/** Shows a shared record: its note or list, or an item's list with the item open. */
export function openShared(share: Pick<Share, 'kind' | 'localId'>): void {
  const data = appStore.getState().data;
  const view =
    share.kind === 'note' ? 'note:' + share.localId : share.kind === 'list' ? 'list:' + share.localId : 'list:' + (getRecord(data.items, share.localId)?.listId ?? '');
  appStore.setState({
    view,
    taskOpen: share.kind === 'item' ? share.localId : null,
    modal: null,
    pop: null,
    hidden: false,
    collapsed: false,
    revealed: true,
  });
}
