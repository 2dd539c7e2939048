// The main window's place, size, visibility and look, kept in step with the state.
import { listen, NATIVE_EVENTS } from '../bridge/commands';
import { isDesktopHost } from '../bridge/host';
import { hideMain, setAlwaysOnTop, setAutostart, setCenteredWindow, setPanelLayout, showMain } from '../bridge/native';
import { appStore } from '../store/appStore';
import { notePageDark } from '../ui/colorMode';
import type { AppState } from '../store/types';
import { applyAppearance, onSystemDarkChange, systemPrefersDark } from './appearance';
import { firstPaint } from './firstPaint';
import { overlayStore } from './overlay';
import { panelPlan, type LayoutPlan } from '../store/panelLayout';
import { watch } from '../store/watch';

export function startAppearance(): () => void {
  const apply = () => notePageDark(applyAppearance(appStore.getState().settings, systemPrefersDark()));
  const stop = watch(
    (s) => {
      const g = s.settings;
      return [g.theme, g.textSize, g.density, g.reduceTransparency, g.glass, g.toneDark, g.toneLight, g.mascotAnim] as const;
    },
    apply,
  );
  const stopSystem = onSystemDarkChange(apply);
  return () => {
    stop();
    stopSystem();
  };
}

function currentPlan(): LayoutPlan | null {
  const s = appStore.getState();
  return s.loaded ? panelPlan({ state: s, inHost: isDesktopHost, quickOverlay: overlayStore.getState().quick != null }) : null;
}

function applyPlan(plan: LayoutPlan): void {
  if (plan.kind === 'centered') {
    setCenteredWindow(plan.width, plan.height).catch(() => {});
    setAlwaysOnTop(false).catch(() => {});
    return;
  }
  setPanelLayout(plan.layout).catch((error) => console.error('set_panel_layout', error));
  setAlwaysOnTop(plan.onTop).catch(() => {});
}

export function startLayout(): () => void {
  let lastKey = '';
  const run = (force: boolean) => {
    const plan = currentPlan();
    const key = JSON.stringify(plan);
    if (!plan || (!force && key === lastKey)) return;
    lastKey = key;
    applyPlan(plan);
  };
  run(true);
  const stopState = appStore.subscribe(() => run(false));
  const stopOverlay = overlayStore.subscribe(() => run(false));
  const displays = listen(NATIVE_EVENTS.displaysChanged, () => run(true));
  return () => {
    stopState();
    stopOverlay();
    void displays.then((off) => off());
  };
}

function applyVisibility({ hidden, quiet, settings, stage }: AppState): void {
  if (stage !== 'app') void showMain().catch(() => {});
  else if (hidden) void hideMain().catch(() => {});
  else void showMain(!(settings.place === 'top' && quiet)).catch(() => {});
}

export function startVisibility(): () => void {
  let stopped = false;
  const stop = watch(
    (s) => [s.hidden, s.quiet, s.settings.place, s.loaded, s.stage] as const,
    ([, , , loaded]) => {
      // Each change waits for the first frame, then applies the state of that moment.
      if (loaded) void firstPaint().then(() => !stopped && applyVisibility(appStore.getState()));
    },
  );
  return () => {
    stopped = true;
    stop();
  };
}

export function startAutostart(): () => void {
  return watch(
    (s) => [s.loaded && s.stage === 'app', s.settings.autostart] as const,
    ([active, on]) => {
      if (active) setAutostart(on).catch(() => {});
    },
  );
}
