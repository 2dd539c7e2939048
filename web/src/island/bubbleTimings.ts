// The speech bubble's clock: when an answer's words and closing line appear,
// how long a drain bar lasts, and how one message gives way to the next.
import type { Bubble } from '../assistant/bubble';

// The animations themselves are in island.css (morph 0.38 s, leave 0.24 s,
// enter 0.52 s); these waits outlast them.
export const MORPH_RELEASE_MS = 420;
export const LEAVE_FALLBACK_MS = 500;
export const ENTER_FALLBACK_MS = 900;
const FOOT_AFTER_MS = 250;
const OK_MIN_DRAIN_MS = 400;

export const sayWords = (text: string): string[] => text.split(/\s+/).filter(Boolean);

/** When the speaker's line with "Cerrar" shows and the drain starts. */
export const sayFootMs = (b: { text: string; step: number }) => sayWords(b.text).length * b.step + FOOT_AFTER_MS;

/** How long the drain bar takes to empty, or 0 when the message has none. */
export function drainMs(b: Bubble): number {
  if (b.kind === 'say') return b.keep;
  if (b.kind === 'ok') return Math.max(OK_MIN_DRAIN_MS, b.ms);
  return 0;
}

/**
 * What a new message does to the shown one: "same" updates in place,
 * "morph" swaps the content and animates the size, "leave" makes the bubble
 * go first, "enter" shows it from nothing, "none" leaves things as they are.
 */
export type BubbleChange = 'same' | 'morph' | 'leave' | 'enter' | 'none';

export function bubbleChange(shown: Bubble | null, next: Bubble | null, leaving: boolean): BubbleChange {
  if (!shown) return next ? (leaving ? 'none' : 'enter') : 'none';
  if (next && next.key === shown.key) return 'same';
  if (next && next.group === shown.group && !leaving) return 'morph';
  return leaving ? 'none' : 'leave';
}
