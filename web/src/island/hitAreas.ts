// The parts of the island that take clicks, and the window size it asks for.
import type { HitRect } from '../bridge/native';

/** Room around the content for shadows and the bubble, in logical pixels. */
export const ISLAND_SIDE = 28;
export const ISLAND_BELOW = 44;
export const ISLAND_ABOVE_WIN = 8;
/**
 * Below the pill alone, while the panel is open: the panel sits just under
 * the island's band (58 px from the top of the monitor, kept by the native
 * placement), and the island's window must end above it.
 */
export const ISLAND_BELOW_OPEN = 8;

export function islandWindowSize(
  content: { width: number; height: number },
  os: 'mac' | 'win',
  open = false,
): { width: number; height: number } {
  return {
    width: Math.ceil(content.width) + 2 * ISLAND_SIDE,
    height: Math.ceil(content.height) + (open ? ISLAND_BELOW_OPEN : ISLAND_BELOW) + (os === 'win' ? ISLAND_ABOVE_WIN : 0),
  };
}

/** The rectangles of the given elements in the window's pixels. */
export function hitRects(els: Iterable<Element>): HitRect[] {
  const rects: HitRect[] = [];
  for (const el of els) {
    const r = el.getBoundingClientRect();
    if (r.width > 0 && r.height > 0) rects.push([r.left, r.top, r.width, r.height]);
  }
  return rects;
}

/** Where the bubble stands so its tail sits under the pill's mascot. */
export function bubbleSpot(pill: DOMRect | null, mascot: DOMRect | null): { area: number; margin: number; max: number } {
  if (!pill || !mascot || !pill.width) return { area: 360, margin: 40, max: 300 };
  const area = pill.width + 120;
  const margin = Math.round(mascot.left + mascot.width / 2 - pill.left + 60 - 25);
  return { area, margin, max: Math.min(320, area - margin) };
}
