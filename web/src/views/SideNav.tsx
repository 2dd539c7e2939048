import { unreadCount } from '../notify/notices';
import { go } from '../store/actions';
import { appStore } from '../store/appStore';
import { useStore } from '../store/createStore';
import { activeNotes } from '../store/selectors';
import type { Contact } from '../model/types';
import { Icon } from '../ui/Icon';
import { shortcutDisplay } from '../ui/shortcutText';
import { AskBar } from './AskBar';
import { Avatar } from './Avatar';
import { keepClear } from './PanelBubble';
import { PanelMascot } from './PanelMascot';
import { ListsSection } from './ListsSection';
import { NAV_VIEWS, isCurrent } from './navEntries';
import { NavItem } from './NavItem';
import { syncLabel, todaySummary } from './navModel';
import { openMenu, openPalette } from '../popup/menus';
import { TimerBadge } from './TimerBadge';
import { TodayCard } from './TodayCard';
import { useQuietNow } from './useQuietNow';

const liveCount = (map: Record<string, { deleted?: boolean }>) => Object.values(map).filter((r) => r.deleted !== true).length;

export function SideNav() {
  const s = useStore(appStore, (st) => st);
  const keys = s.settings.shortcuts;
  const notes = activeNotes(s.data);
  const pinned = notes.filter((n) => n.pinned);
  const counts: Record<string, number | undefined> = {
    notes: notes.length,
    contacts: liveCount(s.data.contacts as Record<string, Contact>),
  };
  const due = todaySummary(s.data).due;
  const unread = unreadCount(s.notifs);
  const quiet = useQuietNow();
  return (
    <nav class="side-nav" aria-label="Navegación de Brisel">
      <div class="nav-head">
        <PanelMascot anchor />
        <strong class="brand-word">Brisel</strong>
        <button
          type="button"
          class="icon-btn"
          title={'Comprimir (' + shortcutDisplay(keys.collapse) + ')'}
          aria-label="Comprimir"
          onClick={() => appStore.setState({ collapsed: true })}
        >
          <Icon name="panelClose" />
        </button>
      </div>
      <div class="nav-tools" {...keepClear}>
        <button type="button" class="search-box" onClick={openPalette}>
          <Icon name="search" size={15} />
          <span>Buscar</span>
          <kbd>{shortcutDisplay(keys.search)}</kbd>
        </button>
        <button type="button" class="icon-btn create" aria-label="Crear" title="Crear" onClick={(e) => openMenu('add', e.currentTarget)}>
          <Icon name="plus" />
        </button>
      </div>
      <AskBar />
      <div class="nav-scroll">
        <TodayCard />
        <section class="nav-section">
          <div class="nav-section-head">
            <span>Espacio</span>
          </div>
          {NAV_VIEWS.map((v) => (
            <NavItem
              key={v.view}
              icon={v.icon}
              label={v.label}
              current={isCurrent(v.view, s.view)}
              count={counts[v.view]}
              badge={v.view === 'tasks' ? due : undefined}
              extra={v.view === 'focus' ? <TimerBadge /> : undefined}
              onClick={() => go(v.view, true)}
            />
          ))}
        </section>
        <ListsSection />
        {pinned.length > 0 && (
          <section class="nav-section">
            <div class="nav-section-head">
              <span>Fijadas</span>
            </div>
            {pinned.map((n) => (
              <NavItem key={n.id} icon="pin" label={n.title || 'Sin título'} current={s.view === 'note:' + n.id} onClick={() => go('note:' + n.id, true)} />
            ))}
          </section>
        )}
      </div>
      <div class="nav-foot">
        <NavItem
          icon="bell"
          label="Notificaciones"
          badge={unread}
          extra={
            quiet && (
              <span class="quiet-mark" title="No molestar">
                <Icon name="moon" size={13} />
              </span>
            )
          }
          onClick={(e) => openMenu('notifs', e.currentTarget as Element)}
        />
        <NavItem icon="cloud" label="Nubes vinculadas" count={s.account && !s.localOnly ? 1 : 0} current={s.view === 'clouds'} onClick={() => go('clouds', true)} />
        <NavItem icon="settings" label="Ajustes" current={s.view === 'settings'} onClick={() => go('settings', true)} />
        <button type="button" class="profile" onClick={(e) => openMenu('account', e.currentTarget)}>
          <Avatar />
          <span class="profile-text">
            <strong>{s.localOnly ? 'Sin cuenta' : (s.account?.name ?? 'Sin cuenta')}</strong>
            <small>
              <span class={'sync-dot ' + s.sync} />
              {syncLabel(s)}
            </small>
          </span>
        </button>
      </div>
    </nav>
  );
}
