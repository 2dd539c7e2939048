// The sizes the top-place resize grips ask for.
import { TOP_MIN, TOP_SIZE } from '../../store/panelLayout';
import { appStore } from '../../store/appStore';
import type { Settings } from '../../store/types';

export type Grip = 'left' | 'right' | 'bottom' | 'bottom-left' | 'bottom-right';
export const GRIPS: readonly Grip[] = ['left', 'right', 'bottom', 'bottom-left', 'bottom-right'];

export interface Size {
  w: number;
  h: number;
}

/** The size at the start of a drag: the stored one, else 800 x 600. */
export function startSize(s: Pick<Settings, 'topW' | 'topH'>): Size {
  return { w: s.topW || TOP_SIZE.w, h: s.topH || TOP_SIZE.h };
}

/** The largest size the screen allows, never below the smallest panel. */
export function sizeBounds(availWidth: number, availHeight: number): Size {
  return { w: Math.max(TOP_MIN.w, availWidth - 16), h: Math.max(TOP_MIN.h, availHeight - 66) };
}

const clamp = (v: number, lo: number, hi: number) => Math.min(hi, Math.max(lo, Math.round(v)));

/**
 * The size after the pointer moved (dx, dy) from where a drag on `grip`
 * started. The panel stays centred, so a side grip moves both edges.
 */
export function gripSize(grip: Grip, start: Size, dx: number, dy: number, max: Size): Size {
  let w = start.w;
  let h = start.h;
  if (grip.includes('left')) w = start.w - 2 * dx;
  if (grip.includes('right')) w = start.w + 2 * dx;
  if (grip.startsWith('bottom')) h = start.h + dy;
  return { w: clamp(w, TOP_MIN.w, max.w), h: clamp(h, TOP_MIN.h, max.h) };
}

/** Back to 800 x 600: the stored size goes. */
export function dropTopSize(): void {
  appStore.setState((s) => {
    if (s.settings.topW === undefined && s.settings.topH === undefined) return null;
    const { topW: _w, topH: _h, ...rest } = s.settings;
    return { settings: rest };
  });
}
