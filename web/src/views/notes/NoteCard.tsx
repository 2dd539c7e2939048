// One note in the notes list.
import { useEffect } from 'preact/hooks';
import { colorVars } from '../../model/constants';
import { getRecord } from '../../model/data';
import { agoText, dayLabel } from '../../model/dates';
import type { AppData, Note } from '../../model/types';
import { go } from '../../store/actions';
import { markNewsSeen } from '../../store/seenNews';
import { isShared, shareNewsFor } from '../../store/selectors';
import { newsLine } from '../../notify/timeTexts';
import { TagChip } from '../../tags/TagChip';
import { Icon } from '../../ui/Icon';
import { noteBodyText } from './bodyText';
import { deviceIcon, deviceName } from './noteDevice';

const PREVIEW = 160;

export function NoteCard({ note, data }: { note: Note; data: AppData }) {
  const body = noteBodyText(note);
  const news = shareNewsFor(data, note.id);
  useEffect(() => {
    if (news) markNewsSeen(note.id);
  }, [news, note.id]);
  const list = note.listId ? getRecord(data.lists, note.listId) : undefined;
  const files = note.files.length;
  return (
    <button type="button" class="note-card" onClick={() => go('note:' + note.id)}>
      <span class="note-card-head">
        <strong>{note.title || 'Sin título'}</strong>
        {isShared(data, 'note', note.id) && (
          <span class="shared-mark" title="Compartida">
            <Icon name="users" size={13} />
          </span>
        )}
        {note.pinned && (
          <span class="note-pin" title="Fijada">
            <Icon name="pin" size={13} />
          </span>
        )}
      </span>
      <small class="note-card-when">
        {news ? (
          <>
            <span class="news-dot" title="Cambios nuevos" />
            {newsLine(news, 'editó')}
          </>
        ) : (
          <>
            {agoText(note.updatedAt)} · <Icon name={deviceIcon(note.device)} size={12} /> {deviceName(note.device)}
          </>
        )}
      </small>
      <small class="note-card-text">{body ? Array.from(body).slice(0, PREVIEW).join('') : 'Nota vacía'}</small>
      <span class="note-card-foot">
        {list && !list.deleted && (
          <span class="meta-chip list" style={colorVars(list.color)}>
            <span class="list-dot" />
            {list.name}
          </span>
        )}
        {note.day && <span class="day-chip">{dayLabel(note.day)}</span>}
        {(note.tags ?? []).map((t) => (
          <TagChip key={t} name={t} />
        ))}
        {files > 0 && (
          <span class="meta-chip">
            <Icon name="paperclip" size={12} />
            {files}
          </span>
        )}
      </span>
    </button>
  );
}
