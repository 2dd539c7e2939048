// The note's menus inside the panel: "Más opciones" and the list it is linked to.
import { getRecord } from '../../model/data';
import type { Note } from '../../model/types';
import { deleteNote, duplicateNote, go, restore, toast, updateNote } from '../../store/actions';
import { appStore } from '../../store/appStore';
import { flushEdits } from '../../store/persist';
import { useStore } from '../../store/createStore';
import { activeLists } from '../../store/selectors';
import { ListChip } from '../../ui/controls';
import { Icon } from '../../ui/Icon';
import { PanelPopover } from '../PanelPopover';
import type { PopRequest } from '../popover';

const close = () => appStore.setState({ pop: null });

function MenuEntry({ icon, label, danger, onPick }: { icon: string; label: string; danger?: boolean; onPick: () => void }) {
  return (
    <button
      type="button"
      role="menuitem"
      class={'menu-entry' + (danger ? ' danger' : '')}
      onClick={() => {
        // The copy and the trashed note carry what was typed a moment ago.
        flushEdits();
        close();
        onPick();
      }}
    >
      <Icon name={icon} size={15} />
      <span>{label}</span>
    </button>
  );
}

function trash(note: Note): void {
  deleteNote(note.id);
  go('notes');
  toast({ title: 'Nota movida a la papelera', body: note.title || undefined, actions: [{ label: 'Deshacer', run: () => restore('note', note.id) }] });
}

export function NoteMenus({ note }: { note: Note }) {
  const pop = useStore(appStore, (s) => s.pop) as PopRequest | null;
  const data = useStore(appStore, (s) => s.data);
  const more = pop?.type === 'noteMore' && pop.id === note.id ? pop : null;
  const lists = pop?.type === 'noteList' && pop.id === note.id ? pop : null;
  const current = note.listId ? getRecord(data.lists, note.listId) : undefined;
  return (
    <>
      <PanelPopover open={more} class="menu-popover" label="Más opciones" role="menu">
        <MenuEntry icon="pin" label={note.pinned ? 'Desfijar' : 'Fijar en el panel'} onPick={() => updateNote(note.id, { pinned: !note.pinned })} />
        <MenuEntry
          icon="copy"
          label="Duplicar"
          onPick={() => {
            const copy = duplicateNote(note.id);
            if (copy) go('note:' + copy);
          }}
        />
        <MenuEntry icon="share" label="Compartir" onPick={() => appStore.setState({ modal: { type: 'share', kind: 'note', localId: note.id } })} />
        <MenuEntry icon="trash" label="Mover a la papelera" danger onPick={() => trash(note)} />
      </PanelPopover>
      <PanelPopover open={lists} class="menu-popover" label="Vincular a una lista" role="menu">
        {[{ id: null, name: 'Sin lista', color: 'gris', icon: 'x' }, ...activeLists(data)].map((l) => {
          const on = l.id === null ? !current || current.deleted === true : l.id === note.listId;
          return (
            <button
              key={l.id ?? ''}
              type="button"
              role="menuitemradio"
              aria-checked={on}
              class="menu-entry"
              onClick={() => {
                close();
                updateNote(note.id, { listId: l.id });
              }}
            >
              {l.id === null ? <Icon name="x" size={15} /> : <ListChip color={l.color} icon={l.icon} size={12} />}
              <span>{l.name}</span>
              {on && <Icon name="check" size={14} />}
            </button>
          );
        })}
      </PanelPopover>
    </>
  );
}
