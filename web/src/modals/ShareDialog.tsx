// The share dialog: create an invitation and send it, see who has access,
// stop sharing or leave.
import { useMemo, useRef, useState } from 'preact/hooks';
import { allContacts, avatarColor, contactName, searchContacts } from '../contacts/contacts';
import { openExternal } from '../bridge/native';
import { CancelButton, Dialog, closeModal } from './Dialog';
import type { Share, ShareInvite } from '../model/types';
import { appStore } from '../store/appStore';
import { useStore } from '../store/createStore';
import { toast } from '../store/toasts';
import { setSettings } from '../store/uiActions';
import { Icon } from '../ui/Icon';
import { sharingConfigured, sharingReady } from '../share/config';
import { copyText, mailLink, whatsappLink } from '../share/copy';
import { KIND, NOT_AVAILABLE, NOT_READY_SETUP } from '../share/labels';
import { inviteMessage, type Recipient, type ShareModal } from '../share/open';
import { createInvite, leaveShare } from '../share/operations';
import { People, PersonAvatar, type Run } from '../share/People';
import { activeShareOf, cleanName, myShareName, shareTitle } from '../share/shares';

type Step = 'create' | 'link' | 'access';

export function NotReadyNote() {
  return <p class="share-note">{sharingConfigured() ? NOT_READY_SETUP : NOT_AVAILABLE}</p>;
}

/** Runs one action at a time, shows its failure in the dialog and its toast on success. */
function useRunner(): { busy: boolean; error: string; run: Run; setError: (e: string) => void } {
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState('');
  const run: Run = (action, done) => {
    if (busy) return;
    setBusy(true);
    setError('');
    action()
      .then(() => done && toast(done))
      .catch((e: unknown) => setError(e instanceof Error ? e.message : String(e)))
      .finally(() => setBusy(false));
  };
  return { busy, error, run, setError };
}

/** The link without its scheme and fragment, then "#" and the fragment's first 8 characters. */
function shortLink(link: string): string {
  const [base, fragment = ''] = link.split('#');
  return base!.replace(/^[a-z]+:\/\//i, '') + '#' + fragment.slice(0, 8) + '…';
}

export function ShareDialog({ m }: { m: ShareModal }) {
  const ready = useStore(appStore, (s) => sharingReady(s));
  const data = useStore(appStore, (s) => s.data);
  const share = activeShareOf(data, m.kind, m.localId);
  const title = shareTitle(data, m.kind, m.localId, share?.title);
  const [step, setStep] = useState<Step>(share && !m.to ? 'access' : 'create');
  const askName = useRef(myShareName() === '').current;
  const [myName, setMyName] = useState('');
  const [forText, setForText] = useState(m.to?.name ?? '');
  const [to, setTo] = useState<Recipient | null>(m.to ?? null);
  const [role, setRole] = useState<'edit' | 'view'>(m.role === 'view' ? 'view' : 'edit');
  const [invite, setInvite] = useState<ShareInvite | null>(null);
  const [confirm, setConfirm] = useState(false);
  const { busy, error, run, setError } = useRunner();
  const contacts = useMemo(() => allContacts(data), [data]);
  const k = KIND[m.kind];

  if (!ready) {
    return (
      <Dialog kind="share" title={'Compartir «' + title + '»'} foot={<CancelButton label="Cerrar" />}>
        <NotReadyNote />
      </Dialog>
    );
  }

  const suggestions =
    forText.trim().length >= 2 && forText !== to?.name ? searchContacts(contacts, forText).slice(0, 4) : [];
  const create = () => {
    if (askName && !myName.trim()) {
      setError('Escribí tu nombre: es como te ven los demás.');
      return;
    }
    run(async () => {
      if (askName) setSettings({ shareName: cleanName(myName) });
      setInvite(await createInvite(m.kind, m.localId, role, (to?.name ?? forText).trim()));
      setStep('link');
    });
  };
  const leave = (mine: boolean) =>
    run(async () => {
      await leaveShare(share!.id);
      closeModal();
      toast(mine ? 'Dejaste de compartir' : 'Saliste de lo compartido');
    });

  if (step === 'link' && invite) {
    const message = inviteMessage({ kind: m.kind, title }, invite);
    const link = String(invite.link);
    return (
      <Dialog
        kind="share"
        title={invite.for ? 'Invitación para ' + String(invite.for) : 'Invitación lista'}
        foot={
          <>
            <button
              type="button"
              class="btn"
              onClick={() => {
                setInvite(null);
                setTo(null);
                setForText('');
                setStep('create');
              }}
            >
              Crear otra
            </button>
            <button type="button" class="btn primary" onClick={() => setStep('access')}>
              Listo
            </button>
          </>
        }
      >
        <p class="share-check">
          <Icon name="check" /> Mandale este link. Cuando lo abra, se suma a {k.the} en su Brisel.
        </p>
        <div class="share-link-row">
          <code class="share-link" title={link}>
            {shortLink(link)}
          </code>
          <button type="button" class="btn small" onClick={() => copyText(link, 'Link copiado')}>
            Copiar
          </button>
        </div>
        <div class="share-send">
          <button type="button" class="btn" onClick={() => void openExternal(whatsappLink(to?.phone, message)).catch(() => {})}>
            WhatsApp
          </button>
          <button
            type="button"
            class="btn"
            onClick={() => void openExternal(mailLink(to?.email, 'Te comparto «' + title + '» en Brisel', message)).catch(() => {})}
          >
            Mail
          </button>
          <button type="button" class="btn" onClick={() => copyText(message, 'Mensaje copiado')}>
            Copiar texto
          </button>
        </div>
        <p class="hint">
          Sirve para <strong>una sola persona</strong> y vence en <strong>7 días</strong>. Si la mandaste a quien no era, anulala en «Quiénes
          tienen acceso» y creá otra.
        </p>
      </Dialog>
    );
  }

  if (step === 'access' && share) {
    const others = ((share.members ?? []) as { role?: unknown }[]).filter((x) => x.role !== 'owner').length;
    const line = share.mine
      ? k.tag + ' · ' + (others ? 'compartida con ' + others + ' ' + (others === 1 ? 'persona' : 'personas') : 'nadie se unió todavía')
      : k.tag + ' de ' + (share.ownerName || 'otra persona') + ' · ' + (share.role === 'view' ? 'solo podés ver' : 'podés editar');
    return (
      <Dialog
        kind="share"
        title="Quiénes tienen acceso"
        foot={
          confirm ? (
            <>
              <span class="share-confirm">
                {share.mine ? '¿Dejar de compartir? Los demás conservan su copia, pero ya no se actualiza.' : '¿Salir? Tu copia queda, pero ya no se actualiza.'}
              </span>
              <button type="button" class="btn" disabled={busy} onClick={() => setConfirm(false)}>
                No
              </button>
              <button type="button" class="btn danger" disabled={busy} onClick={() => leave(share.mine)}>
                {share.mine ? 'Dejar de compartir' : 'Salir'}
              </button>
            </>
          ) : (
            <>
              <button type="button" class="btn danger" disabled={busy} onClick={() => setConfirm(true)}>
                {share.mine ? 'Dejar de compartir' : 'Salir de lo compartido'}
              </button>
              <button type="button" class="btn primary" onClick={closeModal}>
                Listo
              </button>
            </>
          )
        }
      >
        <div class="share-card">
          <Icon name={k.icon} />
          <span class="share-card-text">
            <strong>{title}</strong>
            <span class="muted">{line}</span>
          </span>
        </div>
        {share.mine && (
          <button type="button" class="btn" disabled={busy} onClick={() => setStep('create')}>
            Invitar a alguien más
          </button>
        )}
        <People share={share} run={run} />
        {error && <p class="form-error">{error}</p>}
      </Dialog>
    );
  }

  return (
    <Dialog
      kind="share"
      title={'Compartir «' + title + '»'}
      foot={
        <>
          {share ? (
            <button type="button" class="btn" onClick={() => setStep('access')}>
              Volver
            </button>
          ) : (
            <CancelButton />
          )}
          <button type="button" class="btn primary" disabled={busy} onClick={create}>
            {busy ? 'Creando…' : 'Crear invitación'}
          </button>
        </>
      }
    >
      <p>
        Creá una invitación y mandásela a quien quieras. <strong>No hace falta mail de Google ni crear una cuenta.</strong>
      </p>
      {askName && (
        <section class="modal-section">
          <label class="field-label" for="share-my-name">
            Tu nombre (así te ven los demás)
          </label>
          <input id="share-my-name" class="field" maxLength={60} placeholder="Tu nombre" value={myName} onInput={(e) => setMyName(e.currentTarget.value)} />
        </section>
      )}
      <section class="modal-section">
        <label class="field-label" for="share-for">
          Para quién (opcional, para que la reconozcas)
        </label>
        <input
          id="share-for"
          class="field"
          maxLength={60}
          placeholder="Nombre"
          value={forText}
          onInput={(e) => {
            setForText(e.currentTarget.value);
            setTo(null);
          }}
        />
        {to && (to.email || to.phone) && <span class="tag">De tus contactos</span>}
        {suggestions.length > 0 && (
          <ul class="share-suggestions">
            {suggestions.map((c) => (
              <li key={c.id}>
                <button
                  type="button"
                  class="share-suggestion"
                  onClick={() => {
                    const name = contactName(c);
                    const chosen: Recipient = { name };
                    if (c.email) chosen.email = c.email;
                    if (c.phone) chosen.phone = c.phone;
                    setTo(chosen);
                    setForText(name);
                  }}
                >
                  <PersonAvatar name={contactName(c)} color={avatarColor(c.id.replace(/^g:/, ''))} />
                  <span>{contactName(c)}</span>
                  <span class="muted">{c.phone || c.email}</span>
                </button>
              </li>
            ))}
          </ul>
        )}
      </section>
      <section class="modal-section">
        <span class="field-label">Qué puede hacer</span>
        <div class="share-roles" role="radiogroup" aria-label="Qué puede hacer">
          {(['edit', 'view'] as const).map((r) => (
            <label key={r} class="share-role">
              <input type="radio" name="share-role" checked={role === r} onChange={() => setRole(r)} />
              {r === 'edit' ? 'Puede editar' : 'Solo puede ver'}
            </label>
          ))}
        </div>
      </section>
      <p class="hint">Va cifrado: solo lo pueden leer los Brisel de quienes tienen acceso.</p>
      {error && <p class="form-error">{error}</p>}
      {share && <People share={share as Share} run={run} />}
    </Dialog>
  );
}
