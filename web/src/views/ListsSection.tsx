import { go, toggleFolder } from '../store/actions';
import { appStore } from '../store/appStore';
import { useStore } from '../store/createStore';
import { activeItems, isShared, listHasNews } from '../store/selectors';
import type { List } from '../model/types';
import { Icon } from '../ui/Icon';
import { ListChip } from '../ui/controls';
import { openListEditor } from './modals';
import { NavItem } from './NavItem';
import { panelListGroups, panelLists } from './panelLists';

function ListEntry({ list, compact }: { list: List; compact?: boolean }) {
  const data = useStore(appStore, (s) => s.data);
  const view = useStore(appStore, (s) => s.view);
  const current = view === 'list:' + list.id;
  const open = activeItems(data).filter((i) => i.listId === list.id && !i.done).length;
  const news = !current && listHasNews(data, list.id);
  return (
    <NavItem
      compact={compact}
      lead={<ListChip color={list.color} icon={list.icon} />}
      label={list.name}
      current={current}
      count={open}
      extra={
        <>
          {isShared(data, 'list', list.id) && (
            <span class="shared-mark" title="Compartida">
              <Icon name="users" size={13} />
            </span>
          )}
          {news && <span class="news-dot" title="Cambios nuevos" />}
        </>
      }
      onClick={() => go('list:' + list.id, true)}
    />
  );
}

export function ListsSection({ compact }: { compact?: boolean }) {
  const data = useStore(appStore, (s) => s.data);
  if (compact) return <>{panelLists(data).map((l) => <ListEntry key={l.id} list={l} compact />)}</>;
  const { loose, folders } = panelListGroups(data);
  return (
    <section class="nav-section">
      <div class="nav-section-head">
        <span>Listas</span>
        <button type="button" class="icon-btn small" aria-label="Nueva lista" title="Nueva lista" onClick={() => openListEditor()}>
          <Icon name="plus" size={15} />
        </button>
      </div>
      {loose.length === 0 && folders.length === 0 && (
        <div class="nav-empty">
          <strong>Todavía no hay listas</strong>
          <small>Creá la primera con el botón +</small>
        </div>
      )}
      {loose.map((l) => (
        <ListEntry key={l.id} list={l} />
      ))}
      {folders.map(({ folder: f, lists }) => (
        <div key={f.id} class="nav-folder">
          <button type="button" class="nav-folder-head" aria-expanded={f.open} onClick={() => toggleFolder(f.id)}>
            <Icon name={f.open ? 'chevronDown' : 'chevronRight'} size={14} />
            <span>{f.name}</span>
          </button>
          {f.open && lists.map((l) => <ListEntry key={l.id} list={l} />)}
        </div>
      ))}
    </section>
  );
}
