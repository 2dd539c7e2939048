// The island's snapshot as the island can show it: anything malformed is left out.
import type { Bubble } from '../assistant/bubble';
import { cleanToastsUpdate } from '../toasts/ToastsWindow';
import type { IslandUpdate } from './islandUpdate';

const text = (v: unknown) => (typeof v === 'string' ? v : '');
const num = (v: unknown, d: number) => (typeof v === 'number' && Number.isFinite(v) ? v : d);

function cleanBubble(b: unknown): Bubble | null {
  const o = b as Partial<Bubble> | null;
  if (!o || typeof o.key !== 'string' || typeof o.group !== 'string') return null;
  return ['think', 'say', 'ok', 'toast'].includes(o.kind as string) ? (o as Bubble) : null;
}

export function cleanIslandUpdate(u: unknown): IslandUpdate {
  const o = (u ?? {}) as Partial<IslandUpdate>;
  return {
    mood: text(o.mood),
    right: text(o.right),
    ticking: o.ticking === true,
    brk: o.brk === true,
    open: o.open === true,
    show: o.show === true,
    front: o.front !== false,
    dark: o.dark === true,
    os: o.os === 'mac' ? 'mac' : 'win',
    monitor: num(o.monitor, 0),
    glass: num(o.glass, 1),
    tone: text(o.tone),
    still: o.still === true,
    toasts: cleanToastsUpdate({ toasts: o.toasts }).toasts,
    bubble: cleanBubble(o.bubble),
  };
}
