// A popover inside the panel, under the button that opened it (above it when
// there is no room below); a press outside closes it.
import type { ComponentChildren } from 'preact';
import { useEffect, useLayoutEffect, useRef, useState } from 'preact/hooks';
import { appStore } from '../store/appStore';
import type { PopRequest } from './popover';

const EDGE = 8;
const GAP = 6;

/** Where the popover goes inside a box of `room` (both relative to the panel). */
export function popoverSpot(pop: PopRequest, size: { w: number; h: number }, room: { w: number; h: number }): { left: number; top: number } {
  const clamp = (v: number, max: number) => Math.max(EDGE, Math.min(v, max));
  const below = pop.y + size.h <= room.h - EDGE;
  const top = below ? pop.y : pop.ay - size.h - GAP;
  return { left: clamp(pop.x, room.w - EDGE - size.w), top: clamp(top, room.h - EDGE - size.h) };
}

/** Whether the press was on the button that opened the popover (it toggles it itself). */
function onOpener(target: EventTarget | null, pop: PopRequest): boolean {
  const button = target instanceof Element ? target.closest('button') : null;
  const r = button?.getBoundingClientRect();
  return !!r && r.left === pop.x && r.top === pop.ay;
}

export interface PanelPopoverProps {
  /** The open request, or null when closed. */
  open: PopRequest | null;
  class: string;
  label: string;
  role?: 'dialog' | 'menu';
  /** Changes that alter the content's size. */
  size?: unknown;
  children: ComponentChildren;
}

export function PanelPopover({ open, class: cls, label, role = 'dialog', size, children }: PanelPopoverProps) {
  const box = useRef<HTMLDivElement>(null);
  const [spot, setSpot] = useState<{ left: number; top: number } | null>(null);

  useLayoutEffect(() => {
    const el = box.current;
    const panel = el?.offsetParent?.getBoundingClientRect();
    if (!open || !el || !panel) return setSpot(null);
    const at = { ...open, x: open.x - panel.left, y: open.y - panel.top, ay: open.ay - panel.top };
    setSpot(popoverSpot(at, { w: el.offsetWidth, h: el.offsetHeight }, { w: panel.width, h: panel.height }));
  }, [open, size]);

  useEffect(() => {
    if (!open) return;
    const onDown = (e: PointerEvent) => {
      if (box.current?.contains(e.target as Node) || onOpener(e.target, open)) return;
      appStore.setState({ pop: null });
    };
    document.addEventListener('pointerdown', onDown, true);
    return () => document.removeEventListener('pointerdown', onDown, true);
  }, [open]);

  if (!open) return null;
  return (
    <div class={'popover ' + cls} ref={box} role={role} aria-label={label} style={spot ? { left: spot.left + 'px', top: spot.top + 'px' } : { visibility: 'hidden' }}>
      {children}
    </div>
  );
}
