// The main window's side of the island: it sends the snapshot whenever what
// the island shows changes, hides the island when nothing needs it, watches
// the top edge in the automatic mode, and opens the panel from the pill.
import { emit, listen, NATIVE_EVENTS, PAGE_EVENTS } from '../bridge/commands';
import { osKind } from '../bridge/host';
import { hideIsland, islandWatchEdge } from '../bridge/native';
import { now } from '../lib/clock';
import { appStore } from '../store/appStore';
import type { AppState } from '../store/types';
import { pageTone } from '../ui/colorMode';
import { isPageDark } from '../ui/colorMode';
import { islandActive, islandUpdate, type IslandOpen, type IslandUpdate } from './islandUpdate';

export const HIDE_DELAY_MS = 1200;
export const REHIDE_MS = 700;
const NEAR_CLEAR_MS = 700;
const TICK_MS = 1000;

let rehide: ReturnType<typeof setTimeout> | null = null;

/** The panel opened quietly from the island goes again after `ms`, unless the pointer came into it. */
export const islandHideTimer = {
  schedule(ms = REHIDE_MS): void {
    islandHideTimer.cancel();
    rehide = setTimeout(() => {
      rehide = null;
      const s = appStore.getState();
      if (s.settings.place === 'top' && s.quiet && !s.hidden) appStore.setState({ hidden: true });
    }, ms);
  },
  cancel(): void {
    if (rehide !== null) clearTimeout(rehide);
    rehide = null;
  },
};

/** What the driver watches: one serialised key of everything the snapshot depends on. */
function watchKey(s: AppState): string {
  const st = s.settings;
  return JSON.stringify([
    st.place, st.islandMode, st.theme, st.glass, st.toneDark, st.toneLight, st.reduceTransparency, st.mascotAnim, st.monitor,
    s.stage, s.hidden, s.toasts.map((t) => t.id), s.focus, s.timers, s.okFlash, s.moodFlash, s.voice, s.answer?.at ?? null, s.asking,
  ]) + '|' + s.dirtyAt;
}


let near = false;

// The running driver's resend, for the mood the main window reports.
let resendForMood: (() => void) | null = null;
let reportedMood = '';

/**
 * The main window reports every change of the current mood, including those
 * the clock makes alone (waking at six, a new day's overdue count), which no
 * store change announces.
 */
export function reportMood(mood: string): void {
  if (mood === reportedMood) return;
  reportedMood = mood;
  resendForMood?.();
}

/** Builds the snapshot from the store and sends it; answers it. */
export function sendIslandUpdate(): IslandUpdate {
  const update = islandUpdate(appStore.getState(), { dark: isPageDark(), os: osKind, tone: pageTone(), near, at: now() });
  void emit(PAGE_EVENTS.islandUpdate, update).catch(() => {});
  return update;
}

/** Starts the island's listeners and timers; answers the stop function. Desktop host only. */
export function islandDriver(): () => void {
  let hide: ReturnType<typeof setTimeout> | null = null;
  let tick: ReturnType<typeof setInterval> | null = null;
  let flashEnd: ReturnType<typeof setTimeout> | null = null;
  let nearClear: ReturnType<typeof setTimeout> | null = null;
  let watched: number | null = null;
  let lastKey = '';
  near = false;

  const clear = (t: ReturnType<typeof setTimeout> | null) => t !== null && clearTimeout(t);

  const watchEdge = (monitor: number | null) => {
    if (monitor === watched) return;
    watched = monitor;
    if (monitor === null) near = false;
    void islandWatchEdge(monitor).catch(() => {});
  };

  const send = () => {
    const s = appStore.getState();
    const active = islandActive(s);
    watchEdge(active && s.settings.islandMode === 'auto' ? s.settings.monitor : null);
    const update = sendIslandUpdate();
    clear(hide);
    hide = null;
    if (!update.show) hide = setTimeout(() => void hideIsland().catch(() => {}), active ? HIDE_DELAY_MS : 0);
    // A countdown in the top place ticks once a second; nothing runs otherwise.
    const counting = active && (s.focus.phase !== 'idle' || s.timers.some((t) => !t.done));
    if (counting && tick === null) tick = setInterval(send, TICK_MS);
    if (!counting && tick !== null) {
      clearInterval(tick);
      tick = null;
    }
    // A mood flash ends by the clock alone, so the mood is sent again then.
    clear(flashEnd);
    flashEnd = s.moodFlash && s.moodFlash.until > now() ? setTimeout(send, s.moodFlash.until - now() + 1) : null;
  };

  const onChange = (s: AppState) => {
    const key = watchKey(s);
    if (key === lastKey) return;
    lastKey = key;
    send();
  };
  lastKey = watchKey(appStore.getState());
  send();
  resendForMood = send;
  const unsubscribe = appStore.subscribe(onChange);

  const offs = [
    listen(PAGE_EVENTS.islandReady, send),
    listen(NATIVE_EVENTS.displaysChanged, () => {
      watched = null;
      near = false;
      send();
    }),
    listen<IslandOpen>(PAGE_EVENTS.islandOpen, (o) => {
      const s = appStore.getState();
      if (s.settings.place !== 'top') return;
      const focus = o?.focus === true;
      if (!focus && !s.settings.islandHover) return;
      islandHideTimer.cancel();
      appStore.setState({ hidden: false, quiet: !focus });
    }),
    listen(NATIVE_EVENTS.islandLeave, () => islandHideTimer.schedule()),
    listen<string>(PAGE_EVENTS.bubbleClose, (kind) => {
      if (kind === 'say') appStore.setState({ answer: null });
      else if (kind === 'ok') appStore.setState({ okFlash: null });
    }),
    listen(NATIVE_EVENTS.islandNear, (v) => {
      clear(nearClear);
      nearClear = null;
      if (v === true) {
        if (appStore.getState().settings.islandMode !== 'auto') return;
        near = true;
        send();
      } else {
        nearClear = setTimeout(() => {
          nearClear = null;
          near = false;
          send();
        }, NEAR_CLEAR_MS);
      }
    }),
  ];

  return () => {
    resendForMood = null;
    unsubscribe();
    for (const off of offs) void off.then((f) => f());
    [hide, flashEnd, nearClear].forEach(clear);
    if (tick !== null) clearInterval(tick);
    islandHideTimer.cancel();
    watchEdge(null);
    void hideIsland().catch(() => {});
  };
}
