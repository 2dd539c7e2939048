// Who has access to a share: its members and, for my share, the unused
// invitations, with the owner's options for each.
import { useEffect, useState } from 'preact/hooks';
import { avatarColor } from '../contacts/contacts';
import type { Share, ShareInvite, ShareMember } from '../model/types';
import { now } from '../lib/clock';
import { copyText } from './copy';
import { KIND, ROLE } from './labels';
import { revokeInvite, setMemberRole } from './operations';
import { daysLeft, joinedDay, peopleInitials } from './texts';

export type Run = (action: () => Promise<unknown>, done?: string) => void;

export function PersonAvatar({ name, color }: { name: string; color: string }) {
  return (
    <span class="avatar contact-avatar" style={{ width: '30px', height: '30px', background: color }} aria-hidden="true">
      {peopleInitials(name)}
    </span>
  );
}

/** Invitations still open: not used and not expired. */
export function openInvites(share: Share): ShareInvite[] {
  return ((share.invites ?? []) as ShareInvite[]).filter((i) => i.state === 'ok' && Number(i.expires) > now());
}

function MemberMenu({ share, member, run }: { share: Share; member: ShareMember; run: Run }) {
  const [open, setOpen] = useState(false);
  useEffect(() => {
    if (!open) return;
    const close = () => setOpen(false);
    document.addEventListener('click', close);
    return () => document.removeEventListener('click', close);
  }, [open]);
  const name = String(member.name);
  const choose = (role: 'edit' | 'view') => run(() => setMemberRole(share.id, String(member.id), role));
  return (
    <span class="share-member-menu">
      <button
        type="button"
        class="icon-btn"
        aria-label={'Opciones de ' + name}
        title={'Opciones de ' + name}
        onClick={(e) => {
          e.stopPropagation();
          setOpen(!open);
        }}
      >
        ⋯
      </button>
      {open && (
        <div class="menu share-menu" role="menu" onClick={(e) => e.stopPropagation()}>
          {(['edit', 'view'] as const).map((role) => (
            <button
              key={role}
              type="button"
              role="menuitemradio"
              aria-checked={member.role === role}
              class={'menu-entry' + (member.role === role ? ' on' : '')}
              onClick={() => {
                setOpen(false);
                if (member.role !== role) choose(role);
              }}
            >
              {ROLE[role]}
            </button>
          ))}
          <button
            type="button"
            role="menuitem"
            class="menu-entry danger"
            onClick={() => {
              setOpen(false);
              run(() => setMemberRole(share.id, String(member.id), 'removed'), name + ' ya no tiene acceso');
            }}
          >
            Quitarle el acceso
          </button>
        </div>
      )}
    </span>
  );
}

export function People({ share, run }: { share: Share; run: Run }) {
  const members = ((share.members ?? []) as ShareMember[])
    .slice()
    .sort((a, b) => (a.role === 'owner' ? -1 : b.role === 'owner' ? 1 : Number(a.joined) - Number(b.joined)));
  const invites = share.mine ? openInvites(share) : [];
  return (
    <section class="modal-section share-people">
      <h3 class="field-label">Tienen acceso</h3>
      {members.length === 0 && <p class="muted">Todavía nadie se unió.</p>}
      <ul class="share-people-list">
        {members.map((m) => {
          const name = String(m.name);
          const owner = m.role === 'owner';
          const what = owner ? 'Compartió ' + KIND[share.kind].the : ROLE[m.role as 'edit' | 'view'] ?? '';
          return (
            <li key={String(m.id)} class="share-person">
              <PersonAvatar name={name} color={owner ? '#5B16E0' : avatarColor(String(m.id))} />
              <span class="share-person-text">
                <strong>{m.me ? 'Vos' : name}</strong>
                <span class="muted">{what + ' · se unió ' + joinedDay(Number(m.joined))}</span>
              </span>
              {share.mine && !m.me && !owner && <MemberMenu share={share} member={m} run={run} />}
            </li>
          );
        })}
        {invites.map((inv) => {
          const days = daysLeft(Number(inv.expires));
          return (
            <li key={String(inv.id)} class="share-person share-invite">
              <PersonAvatar name={String(inv.for ?? '')} color={avatarColor(String(inv.for ?? inv.id))} />
              <span class="share-person-text">
                <strong>{inv.for ? 'Invitación para ' + String(inv.for) : 'Invitación sin usar'}</strong>
                <span class="muted">
                  {'Sin usar · vence en ' + days + ' ' + (days === 1 ? 'día' : 'días') + ' · ' + (ROLE[inv.role as 'edit' | 'view'] ?? '').toLowerCase()}
                </span>
              </span>
              <button type="button" class="btn small" onClick={() => copyText(String(inv.link), 'Link copiado')}>
                Copiar
              </button>
              <button type="button" class="btn small" onClick={() => run(() => revokeInvite(share.id, String(inv.id)), 'Invitación anulada')}>
                Anular
              </button>
            </li>
          );
        })}
      </ul>
    </section>
  );
}
