// The settings: the home with every page and its summary, or one page.
import type { ComponentType } from 'preact';
import { now } from '../../lib/clock';
import { closeDetail, go, set } from '../../store/actions';
import { appStore } from '../../store/appStore';
import { useStore } from '../../store/createStore';
import { DetailHeader } from '../DetailHeader';
import { Icon } from '../../ui/Icon';
import { AiPage } from './ai-voice/AiPage';
import { PAGE_GROUPS, pageOf, type PageKey } from './pages';
import { AboutPage, MakerLine } from './pages/AboutPage';
import { AccountPage } from './pages/AccountPage';
import { CloudsPage } from './pages/CloudsPage';
import { DataPage } from './pages/DataPage';
import { HistoryView } from './pages/HistoryView';
import { LookPage } from './pages/LookPage';
import { NotifPage } from './pages/NotifPage';
import { PanelPage } from './pages/PanelPage';
import { StartupPage } from './pages/StartupPage';
import { pageSummary } from './summaries';
import { useVersion } from './wiring/about';

const PAGE_VIEWS: Record<PageKey, ComponentType> = {
  panel: PanelPage,
  look: LookPage,
  startup: StartupPage,
  ai: AiPage,
  account: AccountPage,
  clouds: CloudsPage,
  notif: NotifPage,
  history: HistoryView,
  data: DataPage,
  about: AboutPage,
};

function SettingsHome() {
  const state = useStore(appStore, (s) => s);
  const version = useVersion();
  const t = now();
  return (
    <div class="settings-home">
      {PAGE_GROUPS.map((group, i) => (
        <section key={i} class="settings-section" aria-label={group.title ?? undefined}>
          {group.title && <h3 class="settings-section-title">{group.title}</h3>}
          <div class="settings-card">
            {group.pages.map((p) => (
              <button key={p.key} type="button" class="settings-nav-row" data-page={p.key} onClick={() => set({ settingsTab: p.key })}>
                <span class="settings-nav-icon">
                  <Icon name={p.icon} size={16} />
                </span>
                <span class="settings-nav-text">
                  <strong>{p.label}</strong>
                  <small class="settings-summary">{pageSummary(p.key, state, version, t)}</small>
                </span>
                <Icon name="chevronRight" size={15} />
              </button>
            ))}
          </div>
        </section>
      ))}
      <MakerLine logoOnly />
    </div>
  );
}

export function SettingsView() {
  const tab = useStore(appStore, (s) => s.settingsTab);
  const page = pageOf(tab);
  if (!page) {
    return (
      <div class="detail-view settings-view">
        <DetailHeader title="Ajustes" eyebrow="Brisel" onClose={closeDetail} />
        <div class="detail-body settings-body">
          <SettingsHome />
        </div>
      </div>
    );
  }
  const Page = PAGE_VIEWS[page.key];
  return (
    <div class="detail-view settings-view" data-page={page.key}>
      <DetailHeader
        title={page.label}
        eyebrow="Ajustes"
        back={() => {
          set({ settingsTab: null });
          go('settings');
        }}
        onClose={closeDetail}
      />
      <div class="detail-body settings-body">
        <Page />
      </div>
    </div>
  );
}
