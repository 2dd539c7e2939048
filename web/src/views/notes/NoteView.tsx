// One note open for editing: title, list and date, tags, the formatted body
// and the linked files.
import { useRef } from 'preact/hooks';
import { getRecord } from '../../model/data';
import { agoText } from '../../model/dates';
import type { Note } from '../../model/types';
import { closeDetail, go, updateNote } from '../../store/actions';
import { appStore } from '../../store/appStore';
import { useStore } from '../../store/createStore';
import { TagEditor } from '../../tags/TagEditor';
import { DetailHeader } from '../DetailHeader';
import { Icon } from '../../ui/Icon';
import { FileLinksEditor } from '../lists/FileLinksEditor';
import { togglePop } from '../popover';
import { deviceName } from './noteDevice';
import { NoteMenus } from './NoteMenus';
import { NoteMeta } from './NoteMeta';
import { NoteToolbar } from './NoteToolbar';
import { useNoteEditor } from './useNoteEditor';

export function NoteView({ id }: { id: string }) {
  const note = useStore(appStore, (s) => getRecord(s.data.notes, id));
  if (!note || note.deleted) return null;
  return <OpenNote note={note} />;
}

function OpenNote({ note }: { note: Note }) {
  const mount = useRef<HTMLDivElement>(null);
  const { editor, saving, revision, focusStart } = useNoteEditor(note.id, note.html, mount);
  const state = saving ? 'Guardando…' : `Guardado · ${agoText(note.updatedAt)} en ${deviceName(note.device)}`;
  const pinLabel = note.pinned ? 'Desfijar' : 'Fijar';
  const back = (
    <button type="button" class="icon-btn" aria-label="Volver a Notas" title="Volver a Notas" onClick={() => go('notes')}>
      <Icon name="arrowLeft" />
    </button>
  );
  const actions = (
    <>
      <button
        type="button"
        class={'icon-btn' + (note.pinned ? ' on' : '')}
        aria-label={pinLabel}
        title={pinLabel}
        aria-pressed={note.pinned}
        onClick={() => updateNote(note.id, { pinned: !note.pinned })}
      >
        <Icon name="pin" />
      </button>
      <button type="button" class="icon-btn" aria-label="Más opciones" title="Más opciones" onClick={(e) => togglePop('noteMore', e.currentTarget, note.id)}>
        <Icon name="more" />
      </button>
    </>
  );
  return (
    <div class="detail-view note-view">
      <DetailHeader lead={back} eyebrow="Notas" title={<span class="save-state">{state}</span>} actions={actions} onClose={closeDetail} />
      <div class="detail-body">
        <input
          class="note-title-field"
          value={note.title}
          placeholder="Sin título"
          aria-label="Título de la nota"
          maxLength={300}
          onInput={(e) => updateNote(note.id, { title: e.currentTarget.value })}
          onKeyDown={(e) => {
            if (e.key !== 'Enter' || e.isComposing) return;
            e.preventDefault();
            focusStart();
          }}
        />
        <NoteMeta note={note} />
        <TagEditor bare tags={note.tags ?? []} onChange={(tags) => updateNote(note.id, { tags })} />
        {editor && <NoteToolbar editor={editor} revision={revision} />}
        <div class="note-body" ref={mount} />
        <section class="view-section">
          <h4>
            Archivos vinculados <span class="count">{note.files.length}</span>
          </h4>
          <FileLinksEditor files={note.files} onChange={(files) => updateNote(note.id, { files })} />
        </section>
      </div>
      <NoteMenus note={note} />
    </div>
  );
}
