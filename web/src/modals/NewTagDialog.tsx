// "Nuevo canal": name, colour and icon of a tag, then its view.
import { go, toast } from '../store/actions';
import { appStore } from '../store/appStore';
import { useStore } from '../store/createStore';
import { colorVars } from '../model/constants';
import { createTag } from '../tags/tagOps';
import { TagStyleForm } from '../tags/TagStyleForm';
import type { NewTagModal } from '../store/screens';
import { Icon } from '../ui/Icon';
import { CancelButton, Dialog } from './Dialog';
import { readNewTag, withoutHashes } from './newTag';

export function NewTagDialog({ m }: { m: NewTagModal }) {
  const data = useStore(appStore, (s) => s.data);
  const put = (patch: Partial<NewTagModal>) => appStore.setState({ modal: { ...m, ...patch } });
  const reading = readNewTag(data, m.name);
  const ok = reading.name !== '';
  const confirm = () => {
    if (!ok) return;
    appStore.setState({ modal: null });
    if (!reading.exists) {
      createTag(reading.name, m.color, m.icon);
      toast('Creé el canal #' + reading.name);
    }
    go('tag:' + reading.name);
  };
  return (
    <Dialog
      kind="newTag"
      title="Nuevo canal"
      foot={
        <>
          <CancelButton />
          <button type="button" class="btn primary" disabled={!ok} onClick={confirm}>
            {reading.exists ? 'Abrir #' + reading.name : 'Crear canal'}
          </button>
        </>
      }
    >
      <section class="modal-section">
        <label class="field-label" for="tag-name">
          Nombre
        </label>
        <div class="field hash-field">
          <span>#</span>
          <input
            id="tag-name"
            autoFocus
            placeholder="viajes"
            value={m.name}
            onInput={(e) => put({ name: withoutHashes((e.target as HTMLInputElement).value) })}
            onKeyDown={(e) => e.key === 'Enter' && (e.preventDefault(), confirm())}
          />
        </div>
        {reading.note && <div class="field-note">{reading.note}</div>}
      </section>
      <TagStyleForm color={m.color} icon={m.icon} onColor={(color) => put({ color })} onIcon={(icon) => put({ icon })} />
      <section class="modal-section">
        <div class="field-label">Así se ve</div>
        <div class="tag-preview">
          <span class="tag-chip" style={colorVars(m.color)}>
            {m.icon ? <Icon name={m.icon} size={12} /> : '#'}
            {reading.name || 'canal'}
          </span>
          <span class="choice-sub">en las tareas, las rutinas y las notas</span>
        </div>
        <div class="field-note">
          El primero, #, es sin ícono: el canal se ve con el numeral. Si escribís «Pasajes #{reading.name || 'viajes'}» en una tarea, va a este canal.
        </div>
      </section>
    </Dialog>
  );
}
