// The menus that open inside the panel: add, account, a list's and a tag's.
import { getRecord, withRecord } from '../model/data';
import { ACCOUNT_ACTIONS, ADD_ACTIONS, accountCard } from '../popup/menuActions';
import { AccountMenu, AddMenu, MenuEntry } from '../popup/MenuViews';
import { go, toast } from '../store/actions';
import { appStore } from '../store/appStore';
import { useStore } from '../store/createStore';
import { activeItems } from '../store/selectors';
import { deleteTag, removeTagEverywhere } from '../tags/tagOps';
import { taggedRecords } from '../tags/tagModel';
import { WINDOW_EVENTS } from '../ui/windowEvents';
import { canUncheck, uncheckAll } from './lists/uncheckAll';
import { openListEditor } from './modals';
import { newNote } from './notes/newNote';
import { PanelPopover } from './PanelPopover';
import type { PopRequest } from './popover';

const close = () => appStore.setState({ pop: null });
const picking = (table: Record<string, () => void>) => (key: string) => {
  close();
  table[key]?.();
};

function usePop(type: string): PopRequest | null {
  const pop = useStore(appStore, (s) => s.pop) as PopRequest | null;
  return pop?.type === type ? pop : null;
}

export function AddPopover() {
  const open = usePop('add');
  const quick = useStore(appStore, (s) => s.settings.shortcuts.quick);
  return (
    <PanelPopover open={open} class="menu-popover" label="Crear" role="menu">
      <AddMenu quick={quick} onPick={picking(ADD_ACTIONS)} />
    </PanelPopover>
  );
}

export function AccountPopover() {
  const open = usePop('account');
  const s = useStore(appStore, (st) => st);
  return (
    <PanelPopover open={open} class="menu-popover" label="Cuenta" role="menu">
      {open && <AccountMenu account={accountCard(s)} onPick={picking(ACCOUNT_ACTIONS)} />}
    </PanelPopover>
  );
}

function ListMore({ id }: { id: string }) {
  const data = useStore(appStore, (s) => s.data);
  const mode = useStore(appStore, (s) => getRecord(s.listMode, id) ?? 'list');
  const list = getRecord(data.lists, id);
  if (!list || list.deleted) return null;
  const hasItems = activeItems(data).some((i) => i.listId === id);
  const act = (run: () => void) => () => (close(), run());
  const uncheck = () => {
    const { count, undo } = uncheckAll(id);
    toast({ title: count === 1 ? 'Desmarqué una cosa' : 'Desmarqué ' + count + ' cosas', actions: [{ label: 'Deshacer', run: undo }] });
  };
  return (
    <>
      <MenuEntry icon="palette" label="Editar nombre, ícono y color" onPick={act(() => openListEditor(id))} />
      <MenuEntry
        icon={mode === 'board' ? 'list' : 'kanban'}
        label={mode === 'board' ? 'Ver como lista' : 'Ver como tablero'}
        onPick={act(() => appStore.setState((s) => ({ listMode: withRecord(s.listMode, id, mode === 'board' ? 'list' : 'board') })))}
      />
      <MenuEntry icon="share" label="Compartir" onPick={act(() => appStore.setState({ modal: { type: 'share', kind: 'list', localId: id } }))} />
      {hasItems && <MenuEntry icon="layers" label="Guardar como plantilla" onPick={act(() => appStore.setState({ modal: { type: 'saveTpl', listId: id, name: list.name } }))} />}
      {canUncheck(list) && <MenuEntry icon="repeat" label="Desmarcar todo" onPick={act(uncheck)} />}
      <MenuEntry icon="trash" label="Eliminar lista" danger onPick={act(() => appStore.setState({ modal: { type: 'delList', id } }))} />
    </>
  );
}

export function ListMorePopover() {
  const open = usePop('listMore');
  return (
    <PanelPopover open={open} class="menu-popover" label="Opciones de la lista" role="menu">
      {open?.id && <ListMore id={open.id} />}
    </PanelPopover>
  );
}

function removedText(count: number): string {
  return count === 1 ? 'Se lo saqué a lo único que lo tenía. No se borró nada más.' : 'Se lo saqué a ' + count + ' cosas. No se borró nada más.';
}

function TagMore({ name }: { name: string }) {
  const data = useStore(appStore, (s) => s.data);
  const { items, notes } = taggedRecords(data, name);
  const used = items.length + notes.length;
  const act = (run: () => void) => () => (close(), run());
  const removeAll = () => {
    const undo = removeTagEverywhere(name);
    toast({ title: 'Quité #' + name, body: removedText(used), actions: [{ label: 'Deshacer', run: undo }] });
  };
  const remove = () => {
    const undo = deleteTag(name);
    go('tags');
    toast({ title: 'Eliminé #' + name, ...(used ? { body: 'Las tareas y las notas quedaron, sin el canal.' } : {}), actions: [{ label: 'Deshacer', run: () => (undo(), go('tag:' + name)) }] });
  };
  return (
    <>
      <MenuEntry icon="listTodo" label={'Nueva tarea en #' + name} onPick={act(() => window.dispatchEvent(new Event(WINDOW_EVENTS.tagAdd)))} />
      <MenuEntry icon="fileText" label={'Nueva nota en #' + name} onPick={act(() => void newNote({ tags: [name] }))} />
      {used > 0 && <MenuEntry icon="tag" label="Quitar el canal de todo" onPick={act(removeAll)} />}
      <MenuEntry icon="trash" label="Eliminar el canal" danger onPick={act(remove)} />
    </>
  );
}

export function TagMorePopover() {
  const open = usePop('tagMore');
  return (
    <PanelPopover open={open} class="menu-popover" label="Opciones del canal" role="menu">
      {open?.id && <TagMore name={open.id} />}
    </PanelPopover>
  );
}

/** Every menu the panel draws itself, but the note's (the note view has those). */
export function PanelMenus() {
  return (
    <>
      <AddPopover />
      <AccountPopover />
      <ListMorePopover />
      <TagMorePopover />
    </>
  );
}
