// The snapshot the main window sends the island: what the pill shows and
// whether it shows at all.
import { bubbleInIsland, pickBubble, type Bubble } from '../assistant/bubble';
import { isRunning } from '../focus/countdown';
import { TOASTS_SHOWN } from '../toasts/toastRouting';
import { toToastCard, type ToastCard } from '../toasts/toastsDriver';
import type { AppState } from '../store/types';
import { currentMood } from './currentMood';
import { islandSummary } from './summary';

export interface IslandUpdate {
  mood: string;
  right: string;
  ticking: boolean;
  brk: boolean;
  open: boolean;
  show: boolean;
  front: boolean;
  dark: boolean;
  os: 'mac' | 'win';
  monitor: number;
  glass: number;
  tone: string;
  still: boolean;
  toasts: ToastCard[];
  bubble: Bubble | null;
}

export interface IslandOpen {
  focus: boolean;
}

export interface IslandContext {
  dark: boolean;
  os: 'mac' | 'win';
  tone: string;
  /** The pointer is near the watched top edge. */
  near: boolean;
  at: number;
  date?: Date;
}

/** The island works with the panel at the top, once the program is set up. */
export const islandActive = (s: Pick<AppState, 'stage' | 'settings'>) => s.settings.place === 'top' && s.stage === 'app';

/** Something is going on that the island shows even in its automatic mode. */
export function islandActivity(s: AppState, bubble: Bubble | null): boolean {
  return s.toasts.length > 0 || !!bubble || s.timers.some((t) => t.done) || s.voice !== 'idle' || !!s.okFlash;
}

export function islandUpdate(s: AppState, ctx: IslandContext): IslandUpdate {
  const active = islandActive(s);
  const bubble = bubbleInIsland(s) ? pickBubble(s) : null;
  const summary = islandSummary(s, ctx.at, undefined);
  const activity = islandActivity(s, bubble);
  const busy = summary.ticking || s.focus.phase !== 'idle' || s.timers.some((t) => !t.done && isRunning(t));
  const mode = s.settings.islandMode;
  const inBubble = bubble?.kind === 'toast' ? bubble.id : null;
  return {
    mood: currentMood(s, ctx.at, ctx.date),
    ...summary,
    open: !s.hidden,
    show: active && (mode !== 'auto' || busy || activity || !s.hidden || ctx.near),
    front: !(mode === 'desktop' && ctx.os === 'win' && !activity && s.hidden),
    dark: ctx.dark,
    os: ctx.os,
    monitor: s.settings.monitor,
    glass: s.settings.reduceTransparency ? 1 : s.settings.glass,
    tone: ctx.tone,
    still: !s.settings.mascotAnim,
    toasts:
      active && s.hidden
        ? s.toasts
            .filter((t) => t.id !== inBubble)
            .slice(-TOASTS_SHOWN)
            .map(toToastCard)
        : [],
    bubble,
  };
}
