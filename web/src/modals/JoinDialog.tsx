// The join dialog: paste an invitation link, see what it is, join.
import { useEffect, useRef, useState } from 'preact/hooks';
import { CancelButton, Dialog, closeModal } from './Dialog';
import { appStore } from '../store/appStore';
import { useStore } from '../store/createStore';
import { toast } from '../store/toasts';
import { Icon } from '../ui/Icon';
import { siteAddress, sharingReady } from '../share/config';
import { parseInviteLink } from '../share/inviteLink';
import { KIND } from '../share/labels';
import type { JoinModal } from '../share/open';
import { joinShare, openShared, peekInvite, type Peek } from '../share/operations';
import { NotReadyNote } from './ShareDialog';
import { myShareName } from '../share/shares';

const STATE_TEXT: Record<string, string> = {
  used: 'Esta invitación ya la usó otra persona. Pedile a quien te la mandó que te cree una nueva.',
  expired: 'Esta invitación venció. Pedile a quien te la mandó que te cree una nueva.',
  revoked: 'Quien te la mandó anuló esta invitación.',
  gone: 'Esta invitación ya no existe o el link está incompleto.',
};

type Found = Exclude<Peek, { state: 'gone' }>;

function previewLine(p: Found): string {
  const parts = [(p.owner || 'Alguien') + ' te invita a ' + KIND[p.kind].their];
  if (p.kind === 'list' && p.count > 0) parts.push(p.count + ' ' + (p.count === 1 ? 'tarea' : 'tareas'));
  parts.push(p.role === 'view' ? 'solo podés ver' : 'podés editar');
  return parts.join(' · ');
}

export function JoinDialog({ m }: { m: JoinModal }) {
  const ready = useStore(appStore, (s) => sharingReady(s));
  const [text, setText] = useState(m.link ?? '');
  const [peek, setPeek] = useState<Peek | null>(null);
  const [looking, setLooking] = useState(false);
  const [error, setError] = useState('');
  const [name, setName] = useState(() => myShareName());
  const [busy, setBusy] = useState(false);
  const asked = useRef(0);
  const link = parseInviteLink(text);

  useEffect(() => {
    const ask = ++asked.current;
    setPeek(null);
    setError('');
    if (!link || !ready) {
      setLooking(false);
      return;
    }
    setLooking(true);
    peekInvite(link)
      .then((p) => ask === asked.current && setPeek(p))
      .catch((e: unknown) => ask === asked.current && setError(e instanceof Error ? e.message : String(e)))
      .finally(() => ask === asked.current && setLooking(false));
  }, [link?.invite, link?.secret, link?.key, ready]);

  if (!ready) {
    return (
      <Dialog kind="join" title="Unirme con un link" foot={<CancelButton label="Cerrar" />}>
        <NotReadyNote />
      </Dialog>
    );
  }

  const found = peek && peek.state === 'ok' ? (peek as Found) : null;
  const canJoin = !!found && !!name.trim() && !busy;
  const join = () => {
    if (!canJoin || !link) return;
    setBusy(true);
    setError('');
    joinShare(link, name, found?.title ?? '')
      .then((share) => {
        closeModal();
        const title = 'Te uniste a ' + KIND[share.kind].the + ' «' + share.title + '»';
        if (!share.localId) {
          // Joined, but the download failed: polls bring it.
          toast({ title, body: 'Todavía no se pudo traer. Va a aparecer sola cuando haya conexión.' });
          return;
        }
        toast({ title, body: 'Lo vas a ver con el ícono de personas. Los cambios llegan solos.' });
        openShared(share);
      })
      .catch((e: unknown) => setError(e instanceof Error ? e.message : String(e)))
      .finally(() => setBusy(false));
  };

  return (
    <Dialog
      kind="join"
      title="Unirme con un link"
      foot={
        <>
          <CancelButton />
          <button type="button" class="btn primary" disabled={!canJoin} onClick={join}>
            {busy ? 'Uniéndome…' : 'Unirme'}
          </button>
        </>
      }
    >
      <section class="modal-section">
        <label class="field-label" for="join-link">
          Link de la invitación
        </label>
        <input
          id="join-link"
          class="field"
          autoFocus
          placeholder={siteAddress() + '/i/…'}
          value={text}
          onInput={(e) => setText(e.currentTarget.value)}
        />
      </section>
      {text.trim() !== '' && !link && (
        <p class="form-error">Ese link no es una invitación de Brisel. Copialo completo, con lo que va después del «#».</p>
      )}
      {looking && <p class="muted">Buscando la invitación…</p>}
      {peek && peek.state !== 'ok' && <p class="form-error">{STATE_TEXT[peek.state] ?? STATE_TEXT.gone}</p>}
      {found && (
        <>
          <div class="share-card">
            <Icon name={KIND[found.kind].icon} />
            <span class="share-card-text">
              <strong>{found.title || KIND[found.kind].tag}</strong>
              <span class="muted">{previewLine(found)}</span>
            </span>
          </div>
          <section class="modal-section">
            <label class="field-label" for="join-name">
              Tu nombre (así te ven los demás)
            </label>
            <input
              id="join-name"
              class="field"
              maxLength={60}
              value={name}
              onInput={(e) => setName(e.currentTarget.value)}
              onKeyDown={(e) => e.key === 'Enter' && join()}
            />
          </section>
          <p class="hint">Aparece con tus cosas, marcado con el ícono de personas. Si te vas, te queda tu copia, pero deja de actualizarse.</p>
        </>
      )}
      {error && <p class="form-error">{error}</p>}
    </Dialog>
  );
}
