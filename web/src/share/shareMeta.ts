// What a sync answer says besides records: the members and invitations of a
// share (with the notices they bring), and a share the service says ended or
// that I lost access to.
import { now } from '../lib/clock';
import { isPlainObject } from '../model/data';
import type { ShareInvite, ShareMember } from '../model/types';
import { addNotif } from '../notify/notices';
import { appStore } from '../store/appStore';
import { KIND } from './labels';
import { unseal } from './seal';
import { cleanName, shareById, shareTitle, updateShare } from './shares';

const DAY = 86_400_000;

export interface SyncAnswer {
  records?: unknown;
  seq?: unknown;
  more?: unknown;
  kept?: unknown;
  members?: unknown;
  invites?: unknown;
  role?: unknown;
}

export const asArray = (v: unknown): unknown[] => (Array.isArray(v) ? v : []);
export const asNumber = (v: unknown): number => (typeof v === 'number' && Number.isFinite(v) ? v : 0);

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
