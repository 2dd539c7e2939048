// The lines of the shared view's rows.
import { now as clockNow } from '../lib/clock';
import type { AppData, Share, ShareInvite, ShareMember } from '../model/types';
import { liveNews } from '../store/selectors';
import { whenText } from '../notify/timeTexts';
import { KIND, nameList } from './labels';
import { openInvites } from './People';

const DAY = 86_400_000;

export interface RowText {
  line: string;
  tag: string;
}

function changeLine(data: AppData, share: Share, me: string, now: number): string {
  const news = share.status === 'active' ? liveNews(data, share) : [];
  if (share.kind === 'list' && news.length) {
    const authors = [...new Set(news.map(([, n]) => n.by))];
    return news.length + ' ' + (news.length === 1 ? 'cambio' : 'cambios') + ' de ' + nameList(authors);
  }
  if (share.edited) {
    return 'editada ' + whenText(share.edited.at, now).toLowerCase() + ' por ' + (share.edited.by === me ? 'vos' : share.edited.by);
  }
  return '';
}

export function sharedRowText(data: AppData, share: Share, me: string, now: number = clockNow()): RowText {
  const k = KIND[share.kind];
  const change = changeLine(data, share, me, now);
  if (share.mine) {
    const members = ((share.members ?? []) as ShareMember[]).filter((m) => m.role !== 'owner' && !m.me).map((m) => String(m.name));
    const unused: ShareInvite[] = openInvites(share);
    const parts = [k.tag, members.length ? 'con ' + nameList(members) : 'nadie se unió todavía'];
    let tag = k.tag;
    if (unused.length) {
      let text =
        unused.length === 1 ? (unused[0]!.for ? 'una invitación para ' + String(unused[0]!.for) + ' sin usar' : 'una invitación sin usar') : unused.length + ' invitaciones sin usar';
      const soonest = Math.min(...unused.map((i) => Number(i.expires)));
      if (soonest - now < 2 * DAY) {
        tag = 'Sin usar';
        text += ', vence ' + (soonest - now < DAY ? 'mañana' : 'en 2 días');
      }
      parts.push(text);
    }
    if (change && (members.length || liveNews(data, share).length)) parts.push(change);
    return { line: parts.join(' · '), tag };
  }
  const from = k.tag + ' de ' + (share.ownerName || 'otra persona');
  if (share.status !== 'active') {
    const why = share.status === 'removed' ? 'ya no tenés acceso' : share.status === 'gone' ? 'dejó de compartirla' : 'saliste';
    return { line: [from, why].join(' · ') + ' · tu copia ya no se actualiza', tag: 'Sin acceso' };
  }
  const parts = [from];
  if (share.role === 'view') parts.push('solo podés ver');
  parts.push(change || 'te uniste ' + whenText(share.createdAt, now).toLowerCase());
  return { line: parts.join(' · '), tag: k.tag };
}
