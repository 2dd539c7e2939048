// Export and import of a copy: choosing the parts, the lock line, the file.
import { applyImport, importSummary } from '../backup/apply';
import { buildBackup } from '../backup/build';
import { backupFileName } from '../backup/fileName';
import { downloadFile, pickImportFile } from '../backup/files';
import type { BackupCopy } from '../backup/parse';
import { BACKUP_PARTS, partSummary, type BackupPart } from '../backup/parts';
import { toast } from '../store/actions';
import { appStore } from '../store/appStore';
import { useStore } from '../store/createStore';
import { Icon } from '../ui/Icon';
import { CancelButton, closeModal, Dialog } from './Dialog';

interface BackupModal {
  type: 'export' | 'import';
  sel: BackupPart[];
  copy?: BackupCopy;
  file?: string;
}

const savedFormat = new Intl.DateTimeFormat('es-AR', { day: 'numeric', month: 'long', year: 'numeric' });

function PartRows({ m, available, summary }: { m: BackupModal; available: (k: BackupPart) => boolean; summary: (k: BackupPart) => { n: number; text: string } }) {
  const importing = m.type === 'import';
  const avail = BACKUP_PARTS.filter((p) => available(p.key));
  const chosen = m.sel.filter(available);
  const setSel = (sel: BackupPart[]) => appStore.setState({ modal: { ...m, sel } });
  const all = chosen.length === avail.length && avail.length > 0;
  const flip = (k: BackupPart) => setSel(m.sel.includes(k) ? m.sel.filter((x) => x !== k) : [...m.sel, k]);
  return (
    <ul class="backup-parts">
      <li class="backup-part all">
        <label>
          <input
            type="checkbox"
            checked={all}
            ref={(el) => {
              if (el) el.indeterminate = chosen.length > 0 && !all;
            }}
            onChange={() => setSel(all ? [] : avail.map((p) => p.key))}
          />
          <strong>{importing ? 'Todo lo que trae' : 'Todo'}</strong>
          <small>
            {chosen.length} de {avail.length}
          </small>
        </label>
      </li>
      {BACKUP_PARTS.map((p) => {
        const ok = available(p.key);
        const sum = summary(p.key);
        const note = !ok
          ? importing && !m.copy?.parts.includes(p.key)
            ? 'No está en esta copia.'
            : 'No hay nada de esto en la copia.'
          : importing && p.key === 'settings'
            ? 'Reemplaza los ajustes de este equipo. Por eso viene sin marcar.'
            : p.desc;
        return (
          <li class={'backup-part' + (ok ? '' : ' off')} data-part={p.key} key={p.key}>
            <label>
              <input type="checkbox" disabled={!ok} checked={ok && m.sel.includes(p.key)} onChange={() => flip(p.key)} />
              <Icon name={p.icon} size={15} />
              <span class="backup-part-text">
                <strong>{p.title}</strong>
                {note && <small>{note}</small>}
              </span>
              {ok && sum.text && <small class="backup-count">{sum.text}</small>}
            </label>
          </li>
        );
      })}
    </ul>
  );
}

export function ExportDialog({ m }: { m: BackupModal }) {
  const state = useStore(appStore, (s) => s);
  const name = backupFileName();
  const summary = (k: BackupPart) => partSummary(k, { data: state.data, timers: state.timers, log: state.focusLog, notifs: state.notifs });
  const run = async () => {
    const text = buildBackup(m.sel);
    closeModal();
    try {
      const saved = await downloadFile(name, text, 'application/json');
      toast({ title: 'Copia exportada', body: 'Se guardó como ' + saved + '.' });
    } catch (error) {
      toast({ title: 'No se pudo guardar la copia', body: String(error) });
    }
  };
  return (
    <Dialog
      kind="backup"
      title="Exportar una copia"
      foot={
        <>
          <CancelButton />
          <button type="button" class="btn primary" disabled={!m.sel.length} onClick={() => void run()}>
            Exportar
          </button>
        </>
      }
    >
      <p>Elegí qué guardar. Viene todo marcado.</p>
      <PartRows m={m} available={() => true} summary={summary} />
      <p class="field-note lock-note">
        <Icon name="lock" size={13} />
        <span>
          Nunca salen del equipo: tu sesión, las claves de la IA ni las llaves de lo compartido. Lo compartido se exporta como copia tuya, sin el vínculo.
        </span>
      </p>
      <p class="field-note">
        Se guarda como <strong>{name}</strong>
      </p>
    </Dialog>
  );
}

export function ImportDialog({ m }: { m: BackupModal & { copy: BackupCopy; file: string } }) {
  const summary = (k: BackupPart) => importSummary(m.copy, k);
  const available = (k: BackupPart) => summary(k).n > 0;
  const chosen = m.sel.filter(available);
  return (
    <Dialog
      kind="backup"
      title="¿Qué querés importar?"
      foot={
        <>
          <CancelButton />
          <button type="button" class="btn primary" disabled={!chosen.length} onClick={() => applyImport(m.copy, chosen)}>
            Importar
          </button>
        </>
      }
    >
      <div class="backup-file">
        <Icon name="file" size={16} />
        <span>
          <strong>{m.file}</strong>
          <small>{m.copy.savedAt !== null ? 'Copia del ' + savedFormat.format(new Date(m.copy.savedAt)) : 'Copia de Brisel'}</small>
        </span>
        <button type="button" class="btn" onClick={() => void pickImportFile()}>
          Elegir otro
        </button>
      </div>
      <PartRows m={m} available={available} summary={summary} />
      <p class="field-note">
        Se suma a lo que ya tenés: <strong>no se borra nada</strong>. Si algo está en los dos lados, queda la versión más nueva.
      </p>
    </Dialog>
  );
}
