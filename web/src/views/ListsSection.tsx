import { getRecord } from '../model/data';
import { go, toggleFolder } from '../store/actions';
import { appStore } from '../store/appStore';
import { useStore } from '../store/createStore';
import { activeFolders, activeItems, activeLists, isShared, listHasNews } from '../store/selectors';
import type { List } from '../model/types';
import { Icon } from '../ui/Icon';
import { ListChip } from '../ui/controls';
import { openListEditor } from './modals';
import { NavItem } from './NavItem';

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
  const lists = activeLists(data);
  const folders = activeFolders(data);
  const loose = lists.filter((l) => {
    const f = l.folderId ? getRecord(data.folders, l.folderId) : undefined;
    return !f || f.deleted === true;
  });
  if (compact) return <>{lists.map((l) => <ListEntry key={l.id} list={l} compact />)}</>;
  return (
    <section class="nav-section">
      <div class="nav-section-head">
        <span>Listas</span>
        <button type="button" class="icon-btn small" aria-label="Nueva lista" title="Nueva lista" onClick={() => openListEditor()}>
          <Icon name="plus" size={15} />
        </button>
      </div>
      {lists.length === 0 && (
        <div class="nav-empty">
          <strong>Todavía no hay listas</strong>
          <small>Creá la primera con el botón +</small>
        </div>
      )}
      {loose.map((l) => (
        <ListEntry key={l.id} list={l} />
      ))}
      {folders.map((f) => {
        const inside = lists.filter((l) => l.folderId === f.id);
        if (!inside.length) return null;
        return (
          <div key={f.id} class="nav-folder">
            <button type="button" class="nav-folder-head" aria-expanded={f.open} onClick={() => toggleFolder(f.id)}>
              <Icon name={f.open ? 'chevronDown' : 'chevronRight'} size={14} />
              <span>{f.name}</span>
            </button>
            {f.open && inside.map((l) => <ListEntry key={l.id} list={l} />)}
          </div>
        );
      })}
    </section>
  );
}
