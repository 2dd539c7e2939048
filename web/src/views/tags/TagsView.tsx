import { useState } from 'preact/hooks';
import { normalizeTag } from '../../model/sanitize';
import { colorVars } from '../../model/constants';
import { closeDetail, go } from '../../store/actions';
import { appStore } from '../../store/appStore';
import { useStore } from '../../store/createStore';
import { DetailHeader } from '../DetailHeader';
import { EmptyState } from '../../ui/EmptyState';
import { Icon } from '../../ui/Icon';
import { openNewTag } from '../modals';
import { countText, tagColor, tagIcon, tagIndex, tagQuery } from '../../tags/tagModel';

export function tagsEyebrow(n: number): string {
  return n === 0 ? 'Todavía no hay' : n === 1 ? 'Un canal' : `${n} canales`;
}

export function TagsView() {
  const data = useStore(appStore, (s) => s.data);
  const [query, setQuery] = useState('');
  const index = tagIndex(data);
  const q = tagQuery(query);
  const shown = q ? index.filter((e) => e.name.includes(q)) : index;
  const typed = normalizeTag(query);
  const newTag = () => openNewTag('', 'violeta', '');

  return (
    <div class="detail-view tags-view">
      <DetailHeader
        title="Canales"
        eyebrow={tagsEyebrow(index.length)}
        onClose={closeDetail}
        actions={
          <button type="button" class="btn small" onClick={newTag}>
            <Icon name="plus" size={15} />
            Nuevo canal
          </button>
        }
      />
      {index.length === 0 ? (
        <EmptyState
          icon="hash"
          color="violeta"
          title="Todavía no hay canales"
          text="Un canal junta todo lo que lleva su #: tareas, recordatorios, rutinas, cobros y notas. Creá el primero, o escribí «Pagar la luz #casa» en una tarea."
        >
          <button type="button" class="btn primary" onClick={newTag}>
            Nuevo canal
          </button>
        </EmptyState>
      ) : (
        <div class="detail-body">
          <label class="search-field">
            <Icon name="search" size={15} />
            <input value={query} placeholder="Buscar un canal" aria-label="Buscar un canal" onInput={(e) => setQuery(e.currentTarget.value)} />
          </label>
          {shown.length === 0 ? (
            <div class="no-match">
              <strong>No hay canales con eso</strong>
              {typed ? (
                <button type="button" class="btn small" onClick={() => openNewTag(typed, 'violeta', '')}>
                  Crear #{typed}
                </button>
              ) : (
                <small>Probá con otra parte del nombre.</small>
              )}
            </div>
          ) : (
            <div class="tag-grid">
              {shown.map((e) => {
                const icon = tagIcon(data, e.name);
                return (
                  <button key={e.name} type="button" class="tag-card" style={colorVars(tagColor(data, e.name))} onClick={() => go('tag:' + e.name)}>
                    <span class="tag-card-icon">{icon ? <Icon name={icon} /> : '#'}</span>
                    <strong>{e.name}</strong>
                    <small>{countText(e.items + e.notes)}</small>
                  </button>
                );
              })}
              {!query.trim() && (
                <button type="button" class="tag-card new" onClick={newTag}>
                  <span class="tag-card-icon">
                    <Icon name="plus" />
                  </span>
                  <strong>Nuevo canal</strong>
                </button>
              )}
            </div>
          )}
          <p class="view-foot">
            Cada canal junta todo lo que lleva su #: tareas, recordatorios, rutinas, cobros y notas. Van primero los que más usás.
          </p>
        </div>
      )}
    </div>
  );
}
