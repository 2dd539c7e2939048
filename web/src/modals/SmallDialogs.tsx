// The short dialogs: deleting a list and saving a list as a template.
import { useMemo } from 'preact/hooks';
import { getRecord } from '../model/data';
import { deleteList, restore, toast } from '../store/actions';
import { appStore } from '../store/appStore';
import { useStore } from '../store/createStore';
import { activeItems } from '../store/selectors';
import { saveTemplate } from '../templates/templates';
import { CancelButton, Dialog } from './Dialog';

function useListItems(listId: string) {
  const data = useStore(appStore, (s) => s.data);
  return { list: getRecord(data.lists, listId), items: useMemo(() => activeItems(data).filter((i) => i.listId === listId), [data, listId]) };
}

export function DeleteListDialog({ m }: { m: { type: 'delList'; id: string } }) {
  const { list, items } = useListItems(m.id);
  if (!list) return null;
  const confirm = () => {
    appStore.setState({ modal: null });
    deleteList(list.id);
    if (appStore.getState().view === 'list:' + list.id) appStore.setState({ view: null });
    toast({ title: '«' + list.name + '» está en la papelera', actions: [{ label: 'Deshacer', run: () => restore('list', list.id) }] });
  };
  return (
    <Dialog
      kind="delList"
      title={'¿Eliminar «' + list.name + '»?'}
      foot={
        <>
          <CancelButton />
          <button type="button" class="btn danger" onClick={confirm}>
            Eliminar lista
          </button>
        </>
      }
    >
      <p>La lista y sus {items.length} elementos van a la papelera. Los podés restaurar desde Ajustes › Datos durante 30 días.</p>
    </Dialog>
  );
}

/** "Se guarda una copia de …" for a list of `count` items. */
export function saveTemplateText(count: number, listName: string): string {
  const what = count === 1 ? 'la única cosa' : 'las ' + count + ' cosas';
  return 'Se guarda una copia de ' + what + ' de «' + listName + '», ' + (count === 1 ? 'sin marcar' : 'todas sin marcar') + ' y sin fechas. La lista sigue igual.';
}

export function SaveTemplateDialog({ m }: { m: { type: 'saveTpl'; listId: string; name: string } }) {
  const { list, items } = useListItems(m.listId);
  if (!list) return null;
  const blank = !m.name.trim();
  const save = () => {
    if (blank || !saveTemplate(list.id, m.name)) return;
    appStore.setState({ modal: null });
    toast({ title: 'Plantilla «' + m.name.trim() + '» guardada', body: 'La vas a ver al crear una lista nueva.' });
  };
  return (
    <Dialog
      kind="saveTpl"
      title="Guardar como plantilla"
      foot={
        <>
          <CancelButton />
          <button type="button" class="btn primary" disabled={blank} onClick={save}>
            Guardar plantilla
          </button>
        </>
      }
    >
      <section class="modal-section">
        <label class="field-label" for="tpl-name">
          Nombre de la plantilla
        </label>
        <input
          id="tpl-name"
          class="field"
          autoFocus
          value={m.name}
          onFocus={(e) => (e.target as HTMLInputElement).select()}
          onInput={(e) => appStore.setState({ modal: { ...m, name: (e.target as HTMLInputElement).value } })}
          onKeyDown={(e) => e.key === 'Enter' && (e.preventDefault(), save())}
        />
      </section>
      <p>{saveTemplateText(items.length, list.name)}</p>
    </Dialog>
  );
}
