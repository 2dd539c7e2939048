// The mascot's speech bubble: the outcome flash, which message the bubble
// shows, where it shows, and how fast an answer is spoken.
import { isDesktopHost } from '../bridge/host';
import { providerCatalog } from '../ai';
import { now } from '../lib/clock';
import { dismissToast, flashMood } from '../store/actions';
import { appStore } from '../store/appStore';
import type { AppState } from '../store/types';

export type Bubble =
  | { kind: 'think'; key: 'think'; group: 'ask' }
  | { kind: 'say'; key: string; group: 'ask'; text: string; by: string; step: number; keep: number }
  | { kind: 'toast'; key: string; group: string; id: string; title: string; body: string; actions: string[] }
  | { kind: 'ok'; key: string; group: string; word: string; detail: string; bad: boolean; ms: number };

const OK_MS = 2600;
const BAD_MS = 4200;
const OUTCOME_MOOD_MS = 2200;
// The flash is cleared a little after it ends, unless a newer one took its place.
const CLEAR_AFTER_MS = 100;

/** The offer to keep a misunderstood order as a task belongs to that order's outcome only. */
export const OFFER_KEY = 'unknown';

/** Takes back the offer of an older outcome, so that its action cannot run on stale text. */
export function withdrawOffer(): void {
  for (const t of appStore.getState().toasts) if (t.key === OFFER_KEY) dismissToast(t.id);
}

/**
 * Shows an outcome in the bubble; it replaces any older outcome and its offer,
 * and the answer to an earlier question, which would otherwise keep the bubble
 * and hide it.
 */
export function flashOutcome(word: string, detail: string, ok: boolean): void {
  const ms = ok ? OK_MS : BAD_MS;
  withdrawOffer();
  const at = now();
  appStore.setState({ okFlash: { word, detail, ok, until: at + ms, at }, answer: null });
  flashMood(ok ? 'feliz' : 'sorpresa', OUTCOME_MOOD_MS);
  setTimeout(() => {
    const flash = appStore.getState().okFlash;
    if (flash && flash.until <= now()) appStore.setState({ okFlash: null });
  }, ms + CLEAR_AFTER_MS);
}

function wordCount(text: string): number {
  return text.split(/\s+/).filter(Boolean).length;
}

/** How long each word of an answer takes to appear. */
export function wordStepMs(text: string, spoken: boolean): number {
  if (!spoken) return 45;
  const step = (text.length * 62) / Math.max(1, wordCount(text));
  return Math.min(420, Math.max(120, step));
}

/** How long the mascot keeps its speaking face for an answer. */
export function speakingMoodMs(text: string, spoken: boolean): number {
  return wordCount(text) * wordStepMs(text, spoken) + 250;
}

function speakerName(by: string): string {
  if (by === 'brisel') return 'Brisel';
  return providerCatalog.find((p) => p.id === by)?.name ?? by;
}

type BubbleState = Pick<AppState, 'asking' | 'voice' | 'answer' | 'toasts' | 'okFlash'>;

export function pickBubble(state: BubbleState): Bubble | null {
  if (state.asking || state.voice === 'thinking') return { kind: 'think', key: 'think', group: 'ask' };
  const answer = state.answer;
  const said = state.toasts.filter((t) => t.say).at(-1);
  // A spoken notice that comes after the answer (a timer that ends while the
  // answer is still up, perhaps held by the pointer) is said at once; the
  // answer comes back once the notice is dismissed.
  const noticeFirst = !!answer && !!said && (said.at ?? 0) > answer.at;
  if (answer && !noticeFirst) {
    return {
      kind: 'say',
      key: 'say:' + answer.at,
      group: 'ask',
      text: answer.text,
      by: speakerName(answer.by),
      step: wordStepMs(answer.text, answer.spoken),
      keep: Math.max(6000, 45 * answer.text.length),
    };
  }
  const flash = state.okFlash;
  const left = flash ? flash.until - now() : 0;
  // A notice the mascot says waits until dismissed; the outcome of an order
  // given after it comes first for its few seconds, so that a notice left
  // unread never hides what a new order did. Meanwhile the notice shows
  // among the notices, and it returns to the bubble once the outcome ends.
  const outcomeFirst = !!flash && left > 0 && !!said && (flash.at ?? 0) > (said.at ?? 0);
  if (said && !outcomeFirst) {
    const key = 't:' + said.id;
    return {
      kind: 'toast',
      key,
      group: key,
      id: said.id,
      title: said.title,
      body: said.body ?? '',
      actions: (said.actions ?? []).map((a) => a.label),
    };
  }
  if (flash && left > 0) {
    const key = 'ok:' + flash.until;
    return { kind: 'ok', key, group: key, word: flash.word, detail: flash.detail, bad: !flash.ok, ms: left };
  }
  return null;
}

type PlaceState = Pick<AppState, 'stage' | 'collapsed' | 'hidden'> & { settings: Pick<AppState['settings'], 'place'> };

/**
 * The island shows the bubble: in the desktop host, with the panel at the top
 * and hidden. An open top panel shows it itself, since the island's bubble
 * would hang over the panel's bar.
 */
export function bubbleInIsland(state: PlaceState, inHost = isDesktopHost): boolean {
  return inHost && state.settings.place === 'top' && state.stage === 'app' && state.hidden;
}

/** Some window can show the bubble: the island, or a panel not collapsed to its rail. */
export function bubbleShown(state: PlaceState, inHost = isDesktopHost): boolean {
  if (state.stage !== 'app') return false;
  const collapsedAtSide = state.collapsed && state.settings.place !== 'top';
  return bubbleInIsland(state, inHost) || !collapsedAtSide;
}

/** The notice shown as the bubble, which the panel's own notice list leaves out. */
export function bubbleToastId(state: BubbleState & PlaceState, inHost = isDesktopHost): string | null {
  if (!bubbleShown(state, inHost)) return null;
  const bubble = pickBubble(state);
  return bubble?.kind === 'toast' ? bubble.id : null;
}
