import { useEffect, useRef, useState } from 'preact/hooks';
import { getRecord } from '../../model/data';
import { colorVars } from '../../model/constants';
import { dayLabel } from '../../model/dates';
import type { Item } from '../../model/types';
import { capitalizeFirst } from '../../lang/normalize';
import { closeDetail, go } from '../../store/actions';
import { appStore } from '../../store/appStore';
import { useStore } from '../../store/createStore';
import { activeItems } from '../../store/selectors';
import { DetailHeader } from '../DetailHeader';
import { EmptyState } from '../../ui/EmptyState';
import { htmlToText } from '../../ui/htmlToText';
import { Icon } from '../../ui/Icon';
import { ItemRow } from '../lists/ItemRow';
import { ItemSheet } from '../lists/ItemSheet';
import { togglePop } from '../popover';
import { WINDOW_EVENTS } from '../../ui/windowEvents';
import { TagChip } from '../../tags/TagChip';
import { TagEditPopover } from '../../tags/TagEditPopover';
import { TAG_GROUPS, tagColor, tagExists, tagGroupOf, tagIcon, taggedRecords, tagSummary } from '../../tags/tagModel';
import { addTaggedTask, byDate } from '../../tags/tagTasks';

export function TagView({ name }: { name: string }) {
  const data = useStore(appStore, (s) => s.data);
  const taskOpen = useStore(appStore, (s) => s.taskOpen);
  const [editing, setEditing] = useState<HTMLElement | null>(null);
  const [text, setText] = useState('');
  const field = useRef<HTMLInputElement>(null);

  useEffect(() => {
    const focus = () => field.current?.focus();
    window.addEventListener(WINDOW_EVENTS.tagAdd, focus);
    return () => window.removeEventListener(WINDOW_EVENTS.tagAdd, focus);
  }, []);

  const back = () => go('tags');
  // Checked first: the sheet stays open when its item drops the tag's last use.
  const sheet = taskOpen ? activeItems(data).find((i) => i.id === taskOpen) : undefined;
  if (sheet) return <ItemSheet item={sheet} />;
  if (!tagExists(data, name)) {
    return (
      <div class="detail-view">
        <DetailHeader title={'#' + name} eyebrow="Canales" back={back} onClose={closeDetail} />
        <EmptyState icon="hash" color="gris" title={`#${name} ya no existe`} text="Lo eliminaste o le cambiaste el nombre.">
          <button type="button" class="btn" onClick={back}>
            Ver los canales
          </button>
        </EmptyState>
      </div>
    );
  }

  const { items, notes } = taggedRecords(data, name);
  const color = tagColor(data, name);
  const icon = tagIcon(data, name);
  const open = items.filter((i) => !i.done).sort(byDate);
  const done = items.filter((i) => i.done).sort((a, b) => b.updatedAt - a.updatedAt);
  const sortedNotes = [...notes].sort((a, b) => b.updatedAt - a.updatedAt);
  const groupOf = (i: Item) => tagGroupOf(getRecord(data.lists, i.listId)?.type);

  return (
    <div class="detail-view tag-view">
      <DetailHeader
        title={'#' + name}
        eyebrow="Canales"
        back={back}
        onClose={closeDetail}
        actions={
          <>
            <button type="button" class="btn small" onClick={(e) => setEditing(editing ? null : e.currentTarget)}>
              <Icon name="pencil" size={14} />
              Editar
            </button>
            <button type="button" class="icon-btn" aria-label="Opciones del canal" title="Opciones del canal" onClick={(e) => togglePop('tagMore', e.currentTarget, name)}>
              <Icon name="more" />
            </button>
          </>
        }
      />
      {editing && <TagEditPopover tag={name} anchor={editing} onClose={() => setEditing(null)} />}
      <div class="detail-body">
        <div class="tag-hero" style={colorVars(color)}>
          <span class="tag-hero-icon">{icon ? <Icon name={icon} size={26} /> : '#'}</span>
          <div>
            <h3>{name}</h3>
            {items.length + notes.length > 0 && <small>{capitalizeFirst(tagSummary(data, name))}</small>}
          </div>
        </div>
        {items.length + notes.length === 0 && (
          <EmptyState
            icon="hash"
            color="gris"
            title="Todavía no hay nada"
            text={`Escribí #${name} en el título de una tarea, elegí el canal en su ficha o agregá una tarea acá abajo.`}
          />
        )}
        {TAG_GROUPS.map((g) => {
          const rows = open.filter((i) => groupOf(i) === g.key);
          if (!rows.length) return null;
          return (
            <section key={g.key} class="view-section">
              <h4>
                {g.title} <span class="count">{rows.length}</span>
              </h4>
              {rows.map((i) => (
                <ItemRow key={i.id} item={i} showList stay />
              ))}
            </section>
          );
        })}
        <input
          ref={field}
          class="add-field"
          value={text}
          placeholder={`Agregar una tarea a #${name}`}
          aria-label={`Agregar una tarea a #${name}`}
          onInput={(e) => setText(e.currentTarget.value)}
          onKeyDown={(e) => {
            if (e.key === 'Enter') {
              e.preventDefault();
              if (addTaggedTask(name, text)) setText('');
            } else if (e.key === 'Escape') {
              e.stopPropagation();
              setText('');
              e.currentTarget.blur();
            }
          }}
        />
        {sortedNotes.length > 0 && (
          <section class="view-section">
            <h4>
              Notas <span class="count">{sortedNotes.length}</span>
            </h4>
            <div class="note-cards">
              {sortedNotes.map((n) => {
                const body = htmlToText(n.html).trim();
                return (
                  <button key={n.id} type="button" class="note-card" onClick={() => go('note:' + n.id)}>
                    <strong>{n.title || 'Sin título'}</strong>
                    <small>{body ? Array.from(body).slice(0, 160).join('') : 'Nota vacía'}</small>
                    <span class="note-card-foot">
                      {n.day && <span class="day-chip">{dayLabel(n.day)}</span>}
                      {(n.tags ?? []).map((t) => (
                        <TagChip key={t} name={t} />
                      ))}
                    </span>
                  </button>
                );
              })}
            </div>
          </section>
        )}
        {done.length > 0 && (
          <details class="view-section">
            <summary>
              Completadas <span class="count">{done.length}</span>
            </summary>
            {done.map((i) => (
              <ItemRow key={i.id} item={i} showList stay />
            ))}
          </details>
        )}
      </div>
    </div>
  );
}
