// The view of one list ("list:<id>"): filter, summary tiles, and its items as
// sections or as a board; the item's sheet while one is open.
import { getRecord, withRecord } from '../../model/data';
import type { List } from '../../model/types';
import { closeDetail, set } from '../../store/actions';
import { appStore } from '../../store/appStore';
import { useStore } from '../../store/createStore';
import { DetailHeader } from '../DetailHeader';
import { EmptyState } from '../../ui/EmptyState';
import { Icon } from '../../ui/Icon';
import { ListChip, Segmented } from '../../ui/controls';
import { togglePop } from '../popover';
import { AddRow } from './AddRow';
import { Board } from './Board';
import { FilterChips } from './FilterChips';
import { ItemRow } from './ItemRow';
import { ItemSheet } from './ItemSheet';
import { LIST_FILTERS, listEyebrow, listItems, listSections, passesListFilter, summaryTiles, emptyListText, typeInfo, type ListFilter } from './listModel';

const MODES = [
  { value: 'list', label: '', icon: 'list', aria: 'Vista de lista' },
  { value: 'board', label: '', icon: 'kanban', aria: 'Vista de tablero' },
] as const;

function Header({ list, mode }: { list: List; mode: 'list' | 'board' }) {
  return (
    <DetailHeader
      title={list.name}
      eyebrow={listEyebrow(list)}
      lead={<ListChip color={list.color} icon={list.icon} size={16} />}
      onClose={closeDetail}
      actions={
        <>
          <Segmented
            label="Vista"
            options={MODES}
            value={mode}
            onChange={(m) => appStore.setState((s) => ({ listMode: withRecord(s.listMode, list.id, m) }))}
          />
          <button type="button" class="icon-btn" aria-label="Opciones de la lista" title="Opciones de la lista" onClick={(e) => togglePop('listMore', e.currentTarget, list.id)}>
            <Icon name="more" />
          </button>
        </>
      }
    />
  );
}

export function ListView({ id }: { id: string }) {
  const data = useStore(appStore, (s) => s.data);
  const filter = useStore(appStore, (s) => s.filter) as ListFilter;
  const mode = useStore(appStore, (s) => getRecord(s.listMode, id) ?? 'list');
  const taskOpen = useStore(appStore, (s) => s.taskOpen);
  const list = getRecord(data.lists, id);
  if (!list || list.deleted) return null;

  const items = listItems(data, id);
  const open = taskOpen ? items.find((i) => i.id === taskOpen) : undefined;
  if (open) return <ItemSheet item={open} />;

  const noun = typeInfo(list.type).noun;
  const tiles = summaryTiles(list.type, items);
  const shown = items.filter((i) => passesListFilter(i, list.type, filter));

  let body;
  if (mode === 'board') {
    body = <Board list={list} items={shown} />;
  } else if (!items.length) {
    body = (
      <>
        <EmptyState icon={list.icon} color={list.color} title="Esta lista está vacía" text={emptyListText(noun)} />
        <AddRow listId={list.id} noun={noun} />
      </>
    );
  } else {
    body = listSections(list.type, shown).map((sec) => (
      <section key={sec.key} class="view-section">
        <h4>
          {sec.title} <span class="count">{sec.items.length}</span>
        </h4>
        {sec.items.map((item) => (
          <ItemRow key={item.id} item={item} stay />
        ))}
        {sec.add && <AddRow listId={list.id} status={sec.add} noun={noun} />}
      </section>
    ));
  }

  return (
    <div class="detail-view list-view">
      <Header list={list} mode={mode} />
      <div class="detail-body">
        {tiles.length > 0 && (
          <div class="tiles">
            {tiles.map((t) => (
              <div key={t.label} class="tile">
                <small>{t.label}</small>
                <strong>{t.value}</strong>
              </div>
            ))}
          </div>
        )}
        {(items.length > 0 || mode === 'board') && (
          <FilterChips options={LIST_FILTERS} value={filter} onChange={(f) => set({ filter: f })} />
        )}
        {body}
      </div>
    </div>
  );
}
