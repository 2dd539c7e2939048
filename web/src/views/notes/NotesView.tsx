// "Notas": every live note, searchable, pinned ones first.
import { closeDetail, set } from '../../store/actions';
import { appStore } from '../../store/appStore';
import { useStore } from '../../store/createStore';
import { activeNotes, syncsAcrossDevices } from '../../store/selectors';
import { DetailHeader } from '../DetailHeader';
import { EmptyState } from '../../ui/EmptyState';
import { Icon } from '../../ui/Icon';
import { noteBodyText } from './bodyText';
import { newNote } from './newNote';
import { NoteCard } from './NoteCard';
import { searchNotes } from './noteSearch';

function NewNoteButton({ primary }: { primary?: boolean }) {
  return (
    <button type="button" class={primary ? 'btn primary small' : 'btn small'} onClick={() => newNote()}>
      <Icon name="plus" size={15} />
      Nueva nota
    </button>
  );
}

export function NotesView() {
  const data = useStore(appStore, (s) => s.data);
  const query = useStore(appStore, (s) => s.noteQuery);
  const everywhere = useStore(appStore, syncsAcrossDevices);
  const notes = activeNotes(data);
  const shown = searchNotes(notes, query, noteBodyText);
  const n = notes.length;
  return (
    <div class="detail-view notes-view">
      <DetailHeader title="Notas" eyebrow={`${n} ${n === 1 ? 'nota' : 'notas'}`} actions={<NewNoteButton />} onClose={closeDetail} />
      <div class="detail-body">
        {n > 0 && (
          <label class="search-field">
            <Icon name="search" size={15} />
            <input
              type="search"
              value={query}
              placeholder="Buscar en tus notas"
              aria-label="Buscar en tus notas"
              maxLength={200}
              onInput={(e) => set({ noteQuery: e.currentTarget.value })}
            />
          </label>
        )}
        {n === 0 ? (
          <EmptyState icon="fileText" color="ambar" title="Todavía no hay notas" text={everywhere ? 'Creá la primera: se guarda sola y aparece en todos tus equipos.' : 'Creá la primera: se guarda sola en este equipo.'}>
            <NewNoteButton primary />
          </EmptyState>
        ) : shown.length === 0 ? (
          <EmptyState icon="search" color="ambar" title="No encontramos notas" text="Probá con otra palabra." />
        ) : (
          <div class="note-cards">
            {shown.map((note) => (
              <NoteCard key={note.id} note={note} data={data} />
            ))}
          </div>
        )}
      </div>
    </div>
  );
}
