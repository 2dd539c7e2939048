// Page "Datos": export and import, the saved templates and the trash.
import { agoText } from '../../../model/dates';
import { restore, toast } from '../../../store/actions';
import { appStore } from '../../../store/appStore';
import { useStore } from '../../../store/createStore';
import { ListChip, SettingRow } from '../../../ui/controls';
import { Icon } from '../../../ui/Icon';
import { Section } from '../Section';
import { KIND_ICON, KIND_LABEL, trashEntries, type TrashEntry } from '../trash';
import { useDataWiring, type DataWiring } from '../wiring/data';

function ExportImport({ w }: { w: DataWiring }) {
  const rows = [
    ['Exportar una copia', 'Todo lo que tenés en Brisel, o solo lo que elijas, en un archivo para guardar o pasar a otro equipo.', 'Exportar…', w.exportBackup],
    ['Importar una copia', 'Elegís qué traer de una copia que exportaste antes. Nunca borra nada.', 'Elegir archivo…', w.importBackup],
    ['Exportar para leer', 'Tus listas y notas en Markdown, para abrirlas en cualquier editor.', 'Markdown', w.exportMarkdown],
  ] as const;
  return (
    <Section
      title="Exportar e importar"
      foot="Importar nunca borra nada: suma lo que falta y, si algo está en los dos lados, se queda con lo más nuevo."
    >
      {rows.map(([title, desc, label, run]) => (
        <SettingRow key={title} title={title} desc={desc}>
          <button type="button" class="btn small" disabled={!run} onClick={() => run?.()}>
            {label}
          </button>
        </SettingRow>
      ))}
    </Section>
  );
}

function Templates({ w }: { w: DataWiring }) {
  if (!w.templates.length) return null;
  return (
    <Section title="Mis plantillas" foot="Para guardar otra, abrí el menú ⋯ de una lista y elegí «Guardar como plantilla».">
      {w.templates.map((t) => (
        <div key={t.id} class="setting-row">
          <ListChip color={t.color} icon={t.icon} />
          <div class="setting-text">
            <strong>{t.name}</strong>
            <small>{t.sub}</small>
          </div>
          <button type="button" class="btn small" onClick={() => w.deleteTemplate(t.id)}>
            Eliminar
          </button>
        </div>
      ))}
    </Section>
  );
}

function restoreEntry(e: TrashEntry): void {
  const done = restore(e.kind, e.id);
  if (!done) toast({ title: `«${e.title}» no se puede restaurar`, body: 'Su lista ya no está en Brisel.' });
  else if (done.list) toast({ title: `«${e.title}» restaurado`, body: `Volvió con su lista «${done.list.name}», que también estaba en la papelera.` });
  else toast(`«${e.title}» restaurado`);
}

function Trash() {
  const data = useStore(appStore, (s) => s.data);
  const entries = trashEntries(data);
  return (
    <Section title="Papelera" foot="Lo que está en la papelera se borra solo a los 30 días.">
      {entries.length === 0 ? (
        <p class="field-note">La papelera está vacía.</p>
      ) : (
        entries.map((e) => (
          <div key={e.kind + e.id} class="setting-row trash-row">
            <Icon name={KIND_ICON[e.kind]} size={16} />
            <div class="setting-text">
              <strong>{e.title}</strong>
              <small>{KIND_LABEL[e.kind] + ' · eliminada ' + agoText(e.at)}</small>
            </div>
            <button type="button" class="btn small" onClick={() => restoreEntry(e)}>
              Restaurar
            </button>
          </div>
        ))
      )}
    </Section>
  );
}

export function DataPageView(w: DataWiring) {
  return (
    <>
      <ExportImport w={w} />
      <Templates w={w} />
      <Trash />
    </>
  );
}

export function DataPage() {
  return <DataPageView {...useDataWiring()} />;
}
