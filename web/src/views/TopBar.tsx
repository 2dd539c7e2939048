import { useEffect, useRef, useState } from 'preact/hooks';
import { unreadCount } from '../notify/notices';
import { closeDetail, go } from '../store/actions';
import { appStore } from '../store/appStore';
import { useStore } from '../store/createStore';
import { Icon } from '../ui/Icon';
import { AskBar } from './AskBar';
import { keepClear } from './PanelBubble';
import { PanelMascot } from './PanelMascot';
import { ListStrip } from './ListStrip';
import { NAV_VIEWS, isCurrent } from './navEntries';
import { badgeText } from './navModel';
import { openMenu, openPalette } from '../popup/menus';
import { TimerBadge } from './TimerBadge';

const TABS = [...NAV_VIEWS, { view: 'settings', icon: 'settings', label: 'Ajustes', tab: 'Ajustes' }];

export function TopBar() {
  const view = useStore(appStore, (s) => s.view);
  const unread = useStore(appStore, (s) => unreadCount(s.notifs));
  const tabs = useRef<HTMLDivElement>(null);
  const [narrow, setNarrow] = useState(false);

  useEffect(() => {
    const el = tabs.current;
    if (!el) return;
    // Measured with the labels shown, so widening the bar can bring them back.
    const check = () => {
      const bar = el.closest('.top-bar');
      bar?.classList.remove('narrow');
      const over = el.scrollWidth > el.clientWidth + 1;
      bar?.classList.toggle('narrow', over);
      setNarrow(over);
    };
    check();
    if (typeof ResizeObserver === 'undefined') return;
    const watcher = new ResizeObserver(check);
    watcher.observe(el);
    return () => watcher.disconnect();
  }, []);

  return (
    <header class={'top-bar' + (narrow ? ' narrow' : '')}>
      <div class="top-row">
        <PanelMascot size={34} anchor />
        <div class="top-tabs" ref={tabs} role="tablist">
          {TABS.map((t) => (
            <button
              key={t.view}
              type="button"
              role="tab"
              aria-selected={isCurrent(t.view, view)}
              class={'top-tab' + (isCurrent(t.view, view) ? ' current' : '')}
              title={t.tab}
              onClick={() => go(t.view)}
            >
              <Icon name={t.icon} size={15} />
              <span>{t.tab}</span>
              {t.view === 'focus' && <TimerBadge />}
            </button>
          ))}
        </div>
        <button type="button" class="icon-btn" aria-label="Buscar" title="Buscar" onClick={openPalette} {...keepClear}>
          <Icon name="search" />
        </button>
        <button type="button" class="icon-btn" aria-label="Notificaciones" title="Notificaciones" onClick={(e) => openMenu('notifs', e.currentTarget)}>
          <Icon name="bell" />
          {unread > 0 && <span class="nav-badge">{badgeText(unread)}</span>}
        </button>
        <button type="button" class="icon-btn" aria-label="Cerrar" title="Cerrar" onClick={closeDetail}>
          <Icon name="x" />
        </button>
      </div>
      <ListStrip />
      <AskBar full={false} />
    </header>
  );
}
