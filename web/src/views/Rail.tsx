import { unreadCount } from '../notify/notices';
import { go } from '../store/actions';
import { appStore } from '../store/appStore';
import { useStore } from '../store/createStore';
import { Avatar } from './Avatar';
import { PanelMascot } from './PanelMascot';
import { ListsSection } from './ListsSection';
import { NAV_VIEWS, isCurrent } from './navEntries';
import { NavItem } from './NavItem';
import { syncLabel } from './navModel';
import { openMenu, openPalette } from '../popup/menus';
import { TimerBadge } from './TimerBadge';

export function Rail() {
  const s = useStore(appStore, (st) => st);
  const unread = unreadCount(s.notifs);
  return (
    <nav class="rail" aria-label="Navegación de Brisel">
      <button type="button" class="rail-brand" title="Expandir panel" aria-label="Expandir panel" onClick={() => appStore.setState({ collapsed: false })}>
        <PanelMascot size={36} />
      </button>
      <TimerBadge />
      <NavItem compact icon="search" label="Buscar" onClick={openPalette} />
      <NavItem compact icon="plus" label="Crear" onClick={(e) => openMenu('add', e.currentTarget as Element)} />
      <div class="rail-scroll">
        {NAV_VIEWS.map((v) => (
          <NavItem key={v.view} compact icon={v.icon} label={v.label} current={isCurrent(v.view, s.view)} onClick={() => go(v.view, true)} />
        ))}
        <div class="rail-sep" />
        <ListsSection compact />
      </div>
      <NavItem compact icon="bell" label="Notificaciones" badge={unread} onClick={(e) => openMenu('notifs', e.currentTarget as Element)} />
      <NavItem compact icon="cloud" label="Nubes vinculadas" current={s.view === 'clouds'} onClick={() => go('clouds', true)} />
      <NavItem compact icon="settings" label="Ajustes" current={s.view === 'settings'} onClick={() => go('settings', true)} />
      <button type="button" class="profile compact" title={syncLabel(s)} aria-label={syncLabel(s)} onClick={(e) => openMenu('account', e.currentTarget)}>
        <Avatar size={28} />
      </button>
    </nav>
  );
}
