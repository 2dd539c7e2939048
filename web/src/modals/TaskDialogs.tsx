// Dialogs the assistant's orders open: the desktop tidy-up and the e-mail draft.
import { useRef, useState } from 'preact/hooks';
import { errorText } from '../ai/errorText';
import { applyOrganize, type Move } from '../assistant/organize';
import { openExternal } from '../bridge/native';
import { toast } from '../store/actions';
import { appStore } from '../store/appStore';
import type { EmailModal } from '../store/screens';
import { CancelButton, closeModal, Dialog } from './Dialog';
import { draftText, mailtoLink } from './mailto';

const SHOWN = 4;
const baseName = (path: string) => path.split(/[\\/]/).filter(Boolean).pop() ?? path;

/** The moves grouped by category, in order of first appearance. */
export function groupMoves(moves: readonly Move[]): { name: string; files: string[] }[] {
  const groups = new Map<string, string[]>();
  for (const m of moves) groups.set(m.category, [...(groups.get(m.category) ?? []), baseName(m.from)]);
  return [...groups].map(([name, files]) => ({ name, files }));
}

export function filesText(files: readonly string[]): string {
  const head = files.slice(0, SHOWN).join(', ');
  return files.length > SHOWN ? head + ' y ' + (files.length - SHOWN) + ' más' : head;
}

export function OrganizeDialog({ m }: { m: { type: 'organize'; moves: Move[] } }) {
  // One apply per plan: a second click while the first runs would apply it again.
  const [applying, setApplying] = useState(false);
  const started = useRef(false);
  const run = () => applyOrganize(m.moves).catch((error) => toast({ title: 'No pude ordenar', body: errorText(error) }));
  const apply = () => {
    if (started.current) return;
    started.current = true;
    setApplying(true);
    void run().finally(() => {
      started.current = false;
      setApplying(false);
    });
  };
  return (
    <Dialog
      kind="organize"
      title="¿Ordeno el escritorio?"
      foot={
        <>
          <CancelButton />
          <button type="button" class="btn primary" disabled={applying} onClick={apply}>
            Ordenar
          </button>
        </>
      }
    >
      <ul class="move-groups">
        {groupMoves(m.moves).map((g) => (
          <li key={g.name}>
            <strong>{g.name}</strong> <span class="badge">{g.files.length}</span>
            <div class="choice-sub">{filesText(g.files)}</div>
          </li>
        ))}
      </ul>
      <p>
        Voy a mover <strong>{m.moves.length} archivos sueltos</strong> a carpetas por tipo, dentro del mismo escritorio. No borro nada, no toco las carpetas ni los accesos directos, y lo podés deshacer.
      </p>
    </Dialog>
  );
}

export function EmailDialog({ m }: { m: EmailModal }) {
  const put = (patch: Partial<EmailModal>) => appStore.setState({ modal: { ...m, ...patch } });
  const copy = () =>
    navigator.clipboard
      ?.writeText(draftText(m))
      .then(() => toast('Copiado'))
      .catch(() => {});
  const send = () => {
    void openExternal(mailtoLink(m)).catch(() => {});
    closeModal();
  };
  return (
    <Dialog
      kind="email"
      title={'Borrador para ' + m.to}
      foot={
        <>
          <CancelButton label="Cerrar" />
          <button type="button" class="btn" disabled={m.loading} onClick={copy}>
            Copiar
          </button>
          <button type="button" class="btn primary" disabled={m.loading} onClick={send}>
            Abrir en mi correo
          </button>
        </>
      }
    >
      {m.loading ? (
        <p class="field-note">La IA está redactando el borrador…</p>
      ) : (
        <>
          {m.note && <p class="field-note warn">{m.note}</p>}
          <label class="field-label" for="mail-to">
            Para
          </label>
          <input id="mail-to" class="field" value={m.to} onInput={(e) => put({ to: (e.target as HTMLInputElement).value })} />
          <label class="field-label" for="mail-subject">
            Asunto
          </label>
          <input id="mail-subject" class="field" value={m.subject} onInput={(e) => put({ subject: (e.target as HTMLInputElement).value })} />
          <label class="field-label" for="mail-body">
            Mensaje
          </label>
          <textarea id="mail-body" class="field" rows={8} value={m.body} onInput={(e) => put({ body: (e.target as HTMLTextAreaElement).value })} />
        </>
      )}
      <p class="field-note">Brisel nunca envía correos solo: se abre tu programa de correo con este texto para que lo revises y lo mandes vos.</p>
    </Dialog>
  );
}
