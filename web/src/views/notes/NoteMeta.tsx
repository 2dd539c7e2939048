// The row under a note's title: the list it is linked to and its date.
import { useState } from 'preact/hooks';
import { colorVars } from '../../model/constants';
import { getRecord } from '../../model/data';
import { dayLabel } from '../../model/dates';
import type { Note } from '../../model/types';
import { updateNote } from '../../store/actions';
import { appStore } from '../../store/appStore';
import { useStore } from '../../store/createStore';
import { Icon } from '../../ui/Icon';
import { togglePop } from '../popover';

export function NoteMeta({ note }: { note: Note }) {
  const list = useStore(appStore, (s) => (note.listId ? getRecord(s.data.lists, note.listId) : undefined));
  const [picking, setPicking] = useState(false);
  const linked = list && !list.deleted ? list : null;
  return (
    <div class="note-meta">
      <button type="button" class="meta-chip list note-list-chip" style={linked ? colorVars(linked.color) : undefined} onClick={(e) => togglePop('noteList', e.currentTarget, note.id)}>
        {linked ? <span class="list-dot" /> : <Icon name="listTodo" size={12} />}
        {linked ? linked.name : 'Vincular a una lista'}
      </button>
      <button type="button" class="meta-chip note-day-chip" aria-expanded={picking} onClick={() => setPicking((p) => !p)}>
        <Icon name="calendar" size={12} />
        {note.day ? dayLabel(note.day) : 'Poner fecha'}
      </button>
      {picking && (
        <span class="note-day-picker">
          <input
            type="date"
            aria-label="Fecha de la nota"
            value={note.day ?? ''}
            onInput={(e) => {
              const day = e.currentTarget.value;
              if (day) updateNote(note.id, { day });
            }}
          />
          {note.day && (
            <button
              type="button"
              class="btn small"
              onClick={() => {
                updateNote(note.id, { day: undefined });
                setPicking(false);
              }}
            >
              Quitar la fecha
            </button>
          )}
        </span>
      )}
    </div>
  );
}
