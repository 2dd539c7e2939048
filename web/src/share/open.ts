// Opening the share dialogs, and the texts that go with an invitation.
import { appStore } from '../store/appStore';
import type { Share, ShareInvite } from '../model/types';
import { KIND, type ShareKind } from './labels';

export interface Recipient {
  name: string;
  email?: string;
  phone?: string;
}

export type ShareRoleChoice = 'edit' | 'view';

export interface ShareModal {
  type: 'share';
  kind: ShareKind;
  localId: string;
  to?: Recipient;
  role?: ShareRoleChoice;
}

export interface SharePickModal {
  type: 'sharePick';
  to: Recipient;
  q: string;
  role?: ShareRoleChoice;
}

export interface JoinModal {
  type: 'join';
  link?: string;
}

const SHOW_PANEL = { hidden: false, collapsed: false, revealed: true } as const;

export function openShareDialog(kind: ShareKind, localId: string, to?: Recipient, role?: ShareRoleChoice): void {
  const modal: ShareModal = { type: 'share', kind, localId };
  if (to) modal.to = to;
  if (role) modal.role = role;
  appStore.setState({ modal, pop: null, palette: null });
}

export function openSharePicker(to: Recipient, q: string, role?: ShareRoleChoice): void {
  const modal: SharePickModal = { type: 'sharePick', to, q };
  if (role) modal.role = role;
  appStore.setState({ modal, pop: null, palette: null });
}

export function openJoin(link?: string): void {
  appStore.setState({ modal: { type: 'join', link: (link ?? '').trim() }, pop: null, palette: null, ...SHOW_PANEL });
}

export const INVITE_DAYS = 7;

export function inviteMessage(share: Pick<Share, 'kind' | 'title'>, invite: ShareInvite): string {
  return (
    'Te comparto ' + KIND[share.kind].the + ' «' + share.title + '» en Brisel. Abrí este link para sumarte (sirve para una sola persona y vence en ' +
    INVITE_DAYS + ' días):\n' + String(invite.link)
  );
}
