// The main window: the panel and everything that keeps it in step.
import { useEffect, useLayoutEffect, useRef, useState } from 'preact/hooks';
import { run } from '../assistant/pipeline';
import { isDesktopHost } from '../bridge/host';
import { startTicker } from '../focus/ticker';
import { startGoogle } from '../google/lifecycle';
import { startReminderScheduler } from '../notify/scheduler';
import { startSharing } from '../share/start';
import { localSummaryTexts } from '../assistant/summaryTexts';
import { appStore } from '../store/appStore';
import { useStore } from '../store/createStore';
import { ModalLayer } from '../modals/ModalLayer';
import { NoticesPopover } from '../views/NoticesPopover';
import { PanelMenus } from '../views/PanelMenus';
import { OnboardingView } from '../views/onboarding/OnboardingView';
import { Rail } from '../views/Rail';
import { SideNav } from '../views/SideNav';
import { TopBar } from '../views/TopBar';
import { ViewRouter } from '../views/ViewRouter';
import { TopResizeGrips } from '../views/settings/TopResizeGrips';
import { startLocalPurge } from '../views/settings/trash';
import { setOrderRunner } from '../views/orderRunner';
import { setVoiceControl } from '../store/voiceControl';
import { voiceControl } from '../voice';
import { startInput } from './inputEffects';
import { overlayStore } from './overlay';
import { startAppearance, startAutostart, startLayout, startVisibility } from './panelEffects';
import { detailOpen, topSize } from '../store/panelLayout';
import { PanelPalette } from '../views/PanelPalette';
import { PanelToasts } from '../toasts/PanelToasts';
import { PanelBubble } from '../views/PanelBubble';
import { QuickOverlay } from './QuickOverlay';
import { popupWindowOpen } from '../popup/driver';
import { startStartupTasks } from './startupTasks';
import { startToastsDriver } from '../toasts/toastsDriver';
import { islandDriver, islandHideTimer } from '../island/islandDriver';
import { MoodReport } from '../island/MoodReport';

const UNREVEAL_MS = 800;

function useMainLoops() {
  useEffect(() => {
    const stops = [startAppearance(), startLayout(), startVisibility(), startAutostart(), startInput(), startStartupTasks(), startLocalPurge(), startGoogle()];
    if (isDesktopHost) stops.push(startToastsDriver(), islandDriver());
    return () => stops.forEach((stop) => stop());
  }, []);
  useEffect(() => {
    setOrderRunner(run);
    setVoiceControl(voiceControl);
    return () => {
      setOrderRunner(null);
      setVoiceControl(null);
    };
  }, []);
}

/** Whether something in the page holds the auto-hide panel open. */
function holdsPanel(): boolean {
  const s = appStore.getState();
  if (s.modal != null || s.pop != null || s.palette != null || popupWindowOpen()) return true;
  const el = document.activeElement as HTMLElement | null;
  return !!el && (el.tagName === 'INPUT' || el.tagName === 'TEXTAREA' || el.isContentEditable);
}

function DetailArea() {
  const view = useStore(appStore, (s) => s.view);
  // Each view, and each settings page, opens at its top, not where the last one was scrolled to.
  const page = useStore(appStore, (s) => (s.view === 'settings' ? s.settingsTab : null));
  const area = useRef<HTMLElement>(null);
  useLayoutEffect(() => {
    if (area.current) area.current.scrollTop = 0;
  }, [view, page]);
  return (
    <main class="detail-area" ref={area} data-view={view ?? ''}>
      <ViewRouter />
    </main>
  );
}

function TopPanel() {
  const settings = useStore(appStore, (s) => s.settings);
  const stored = topSize(settings);
  // While a grip is dragged the view takes the new size before it is stored.
  const [dragged, setDragged] = useState<{ w: number; h: number } | null>(null);
  useEffect(() => setDragged(null), [stored.w, stored.h]);
  const size = dragged ?? stored;
  return (
    <div
      class="panel top-panel"
      style={{ width: size.w + 'px', height: size.h + 'px' }}
      onPointerDown={() => appStore.getState().quiet && appStore.setState({ quiet: false })}
      onPointerEnter={() => islandHideTimer.cancel()}
      onPointerLeave={() => appStore.getState().quiet && islandHideTimer.schedule()}
    >
      <TopBar />
      <DetailArea />
      <PanelBubble />
      <ModalLayer />
      <PanelToasts />
      <PanelPalette />
      <NoticesPopover />
      <PanelMenus />
      <TopResizeGrips onSize={setDragged} />
    </div>
  );
}

// Whether the panel was last revealed by the pointer touching the edge strip.
let revealedByEdge = false;

function SidePanel() {
  const s = useStore(appStore, (st) => st);
  const quick = useStore(overlayStore, (o) => o.quick);
  const leave = useRef<ReturnType<typeof setTimeout> | null>(null);
  useEffect(() => () => leave.current != null ? clearTimeout(leave.current) : undefined, []);
  const autohide = s.settings.mode === 'autohide';

  const onEnter = () => {
    if (leave.current != null) clearTimeout(leave.current);
    leave.current = null;
  };
  const onLeave = () => {
    if (!autohide) return;
    onEnter();
    leave.current = setTimeout(() => {
      leave.current = null;
      if (!holdsPanel()) appStore.setState({ revealed: false });
    }, UNREVEAL_MS);
  };
  // Revealed by touching the edge, the panel grows beside the pointer rather
  // than under it: unless the pointer comes in, it goes as if just left.
  const edgeReveal = autohide && s.revealed && revealedByEdge;
  useEffect(() => {
    if (!edgeReveal) return;
    revealedByEdge = false;
    onLeave();
  }, [edgeReveal]);

  if (autohide && !s.revealed) {
    const reveal = (byEdge: boolean) => {
      revealedByEdge = byEdge;
      appStore.setState({ revealed: true });
    };
    return (
      <button
        type="button"
        class={'edge-strip ' + s.settings.side}
        aria-label="Mostrar Brisel"
        onPointerEnter={() => reveal(true)}
        onClick={() => reveal(false)}
      />
    );
  }
  const open = detailOpen({ state: s, inHost: isDesktopHost, quickOverlay: quick != null });
  return (
    <div class={'panel side-panel side-' + s.settings.side} onPointerEnter={onEnter} onPointerLeave={onLeave}>
      {s.collapsed ? <Rail /> : <SideNav />}
      {open && <DetailArea />}
      {!s.collapsed && <PanelBubble />}
      <ModalLayer />
      <PanelToasts />
      <PanelPalette />
      <NoticesPopover />
      <PanelMenus />
    </div>
  );
}

export function MainApp() {
  useMainLoops();
  const loaded = useStore(appStore, (s) => s.loaded);
  const stage = useStore(appStore, (s) => s.stage);
  const ticking = loaded && stage === 'app';
  useEffect(() => (ticking ? startTicker() : undefined), [ticking]);
  useEffect(() => (ticking ? startReminderScheduler(localSummaryTexts) : undefined), [ticking]);
  useEffect(() => (ticking ? startSharing() : undefined), [ticking]);
  const top = useStore(appStore, (s) => s.settings.place === 'top');
  if (!loaded) return null;
  if (stage !== 'app') {
    return (
      <div class="panel onboarding">
        <OnboardingView />
        <ModalLayer />
        <PanelToasts />
      </div>
    );
  }
  return (
    <>
      {top ? <TopPanel /> : <SidePanel />}
      <QuickOverlay />
      <MoodReport />
    </>
  );
}
