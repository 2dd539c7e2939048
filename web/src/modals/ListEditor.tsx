// The list editor: a new list (blank or from a template) or an existing one.
import { useState } from 'preact/hooks';
import { COLORS, LIST_ICONS, LIST_TYPES, TYPES, colorVars } from '../model/constants';
import { addFolder } from '../store/actions';
import { appStore } from '../store/appStore';
import { useStore } from '../store/createStore';
import { activeFolders } from '../store/selectors';
import { ListChip } from '../ui/controls';
import { Icon } from '../ui/Icon';
import { BUILTIN_TEMPLATES, thingsText, userTemplates } from '../templates/templates';
import { CancelButton, Dialog } from './Dialog';
import { canSave, saveListEditor, withName, withTemplate, withType, type ListModal } from './listEditor';

const put = (m: ListModal) => appStore.setState({ modal: m });

function Templates({ m }: { m: ListModal }) {
  const own = userTemplates();
  const all = [...own, ...BUILTIN_TEMPLATES];
  return (
    <section class="modal-section">
      <div class="field-label">Empezá en blanco o desde una plantilla</div>
      <div class="choice-grid">
        <button type="button" class={'choice' + (m.tpl == null ? ' on' : '')} aria-pressed={m.tpl == null} onClick={() => put(withTemplate(m, null))}>
          <ListChip color="gris" icon="fileText" />
          <span class="choice-name">En blanco</span>
        </button>
        {all.map((t) => (
          <button key={t.key} type="button" class={'choice' + (m.tpl === t.key ? ' on' : '')} aria-pressed={m.tpl === t.key} onClick={() => put(withTemplate(m, t.key))}>
            <ListChip color={t.color} icon={t.icon} />
            <span class="choice-name">{t.name}</span>
            <span class="choice-sub">
              {t.builtin ? 'De Brisel' : 'Tuya'} · {thingsText(t.items.length)}
            </span>
          </button>
        ))}
      </div>
      {own.length > 0 && <div class="field-note">Tus plantillas se borran desde Ajustes › Datos.</div>}
    </section>
  );
}

function FolderPicker({ m }: { m: ListModal }) {
  const data = useStore(appStore, (s) => s.data);
  const [folderName, setFolderName] = useState('');
  const create = () => {
    const name = folderName.trim();
    setFolderName('');
    if (!name) return put({ ...m, addingFolder: false });
    const id = addFolder(name);
    put({ ...m, folderId: id, addingFolder: false });
  };
  return (
    <section class="modal-section">
      <div class="field-label">Carpeta</div>
      <div class="pill-row">
        <button type="button" class={'pill' + (m.folderId == null ? ' on' : '')} aria-pressed={m.folderId == null} onClick={() => put({ ...m, folderId: null })}>
          Sin carpeta
        </button>
        {activeFolders(data).map((f) => (
          <button key={f.id} type="button" class={'pill' + (m.folderId === f.id ? ' on' : '')} aria-pressed={m.folderId === f.id} onClick={() => put({ ...m, folderId: f.id })}>
            {f.name}
          </button>
        ))}
        {!m.addingFolder && (
          <button type="button" class="pill" onClick={() => put({ ...m, addingFolder: true })}>
            + Nueva carpeta
          </button>
        )}
      </div>
      {m.addingFolder && (
        <div class="inline-form">
          <input
            class="field"
            autoFocus
            placeholder="Nombre de la carpeta"
            value={folderName}
            onInput={(e) => setFolderName((e.target as HTMLInputElement).value)}
            onKeyDown={(e) => e.key === 'Enter' && (e.preventDefault(), create())}
          />
          <button type="button" class="btn small" onClick={create}>
            Crear
          </button>
        </div>
      )}
    </section>
  );
}

export function ListEditor({ m }: { m: ListModal }) {
  const editing = m.editId != null;
  const info = TYPES[m.ltype];
  return (
    <Dialog
      kind="list"
      title={editing ? 'Editar lista' : 'Nueva lista'}
      foot={
        <>
          <CancelButton />
          <button type="button" class="btn primary" disabled={!canSave(m)} onClick={() => saveListEditor(m)}>
            {editing ? 'Guardar cambios' : 'Crear lista'}
          </button>
        </>
      }
    >
      {!editing && <Templates m={m} />}
      <section class="modal-section">
        <label class="field-label" for="list-name">
          Nombre
        </label>
        <input
          id="list-name"
          class="field"
          autoFocus
          placeholder="Por ejemplo: Facultad, Viaje, Clientes"
          value={m.name}
          onInput={(e) => put(withName(m, (e.target as HTMLInputElement).value))}
          onKeyDown={(e) => e.key === 'Enter' && (e.preventDefault(), saveListEditor(m))}
        />
      </section>
      <section class="modal-section">
        <div class="field-label">Tipo de lista</div>
        <div class="choice-grid">
          {LIST_TYPES.map((t) => (
            <button key={t} type="button" class={'choice' + (m.ltype === t ? ' on' : '')} aria-pressed={m.ltype === t} onClick={() => put(withType(m, t))}>
              <ListChip color={TYPES[t].color} icon={TYPES[t].icon} />
              <span class="choice-name">{TYPES[t].name}</span>
              <span class="choice-sub">{TYPES[t].desc}</span>
            </button>
          ))}
        </div>
      </section>
      <section class="modal-section">
        <div class="field-label">Ícono</div>
        <div class="icon-grid" style={colorVars(m.color)}>
          {LIST_ICONS.map((name) => (
            <button
              key={name}
              type="button"
              class={'icon-choice' + (m.icon === name ? ' on' : '')}
              title={'Ícono ' + name}
              aria-label={'Ícono ' + name}
              aria-pressed={m.icon === name}
              onClick={() => put({ ...m, icon: name, iconSet: true })}
            >
              <Icon name={name} size={16} />
            </button>
          ))}
        </div>
      </section>
      <section class="modal-section">
        <div class="field-label">Color</div>
        <div class="swatches">
          {Object.keys(COLORS).map((c) => (
            <button
              key={c}
              type="button"
              class={'swatch' + (m.color === c ? ' on' : '')}
              style={colorVars(c)}
              title={'Color ' + c}
              aria-label={'Color ' + c}
              aria-pressed={m.color === c}
              onClick={() => put({ ...m, color: c, colorSet: true })}
            />
          ))}
        </div>
      </section>
      <FolderPicker m={m} />
      <section class="modal-section">
        <div class="field-label">Así se va a ver</div>
        <div class="list-preview">
          <ListChip color={m.color} icon={m.icon} size={16} />
          <span class="choice-name">{m.name.trim() || 'Nombre de la lista'}</span>
          <span class="choice-sub">{info.name}</span>
        </div>
      </section>
    </Dialog>
  );
}
