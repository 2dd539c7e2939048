// What the sharing notices offer: open what someone joined, copy or revoke an
// invitation about to expire, see my copy of something no longer shared.
import type { ShareInvite } from '../model/types';
import { registerNotifActions, type NoticeAction } from '../notify/notices';
import type { Notif } from '../store/types';
import { toast } from '../store/toasts';
import { copyText } from './copy';
import { KIND } from './labels';
import { openShared, revokeInvite } from './operations';
import { shareById } from './shares';

function live(id: string | undefined) {
  const share = id ? shareById(id) : undefined;
  return share && !share.deleted ? share : null;
}

function accepted(n: Notif): NoticeAction[] {
  const share = live(n.ref);
  return share ? [{ key: 'open', label: 'Abrir ' + KIND[share.kind].the, pri: true, run: () => openShared(share) }] : [];
}

function invite(n: Notif): NoticeAction[] {
  const [shareId = '', inviteId = ''] = (n.ref ?? '').split('|');
  const share = shareById(shareId);
  const inv = ((share?.invites ?? []) as ShareInvite[]).find((i) => i.id === inviteId && i.state === 'ok');
  if (!share || !inv) return [];
  return [
    { key: 'copy', label: 'Copiar el link', pri: true, run: () => copyText(String(inv.link), 'Link copiado') },
    {
      key: 'revoke',
      label: 'Anular',
      run: () =>
        void revokeInvite(share.id, inviteId).catch((e: unknown) =>
          toast({ title: 'No se pudo anular', body: e instanceof Error ? e.message : String(e) }),
        ),
    },
  ];
}

function lost(n: Notif): NoticeAction[] {
  const share = live(n.ref);
  return share && share.localId ? [{ key: 'open', label: 'Ver mi copia', run: () => openShared(share) }] : [];
}

let registered = false;

export function registerShareNoticeActions(): void {
  if (registered) return;
  registered = true;
  registerNotifActions('accepted', accepted);
  registerNotifActions('invite', invite);
  registerNotifActions('info', lost);
}
