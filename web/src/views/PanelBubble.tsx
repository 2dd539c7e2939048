// The mascot's speech bubble in the main window: drawn over the page to the
// right of the panel's main mascot (the one marked `bsl-anchor`), with the
// same component the island uses. Where it would lie over the ask bar or the
// search field it hangs below the ask bar instead, so that a click meant for
// them reaches them. Every text in it is shown as text.
import type { JSX } from 'preact';
import { useEffect, useLayoutEffect, useMemo, useRef, useState } from 'preact/hooks';
import { bubbleInIsland, bubbleShown, pickBubble, type Bubble } from '../assistant/bubble';
import { SpeechBubble } from '../island/SpeechBubble';
import { appStore } from '../store/appStore';
import { useStore } from '../store/createStore';
import { dismissToast } from '../store/toasts';
import type { AppState } from '../store/types';

const GAP_PX = 8;
const RAISE_PX = 22;
const MAX_PX = 320;
const EDGE_PX = 12;

/** Marks what the bubble must leave uncovered: the ask bar with its buttons, the search field. */
export const KEEP_CLEAR = 'data-bubble-clear';
export const keepClear = { [KEEP_CLEAR]: '' };

type Box = Pick<DOMRect, 'left' | 'top' | 'width' | 'height'>;

export interface BubbleSpot {
  left: number;
  top: number;
  max: number;
}

/** Beside the mascot: 8 px to its right, centred on it less 22 px, at most min(320, room to the window's edge less 12). */
export function panelBubbleSpot(mascot: Box | null, windowWidth: number): BubbleSpot {
  const left = mascot ? Math.round(mascot.left + mascot.width + GAP_PX) : EDGE_PX;
  const top = mascot ? Math.round(mascot.top + mascot.height / 2 - RAISE_PX) : EDGE_PX;
  return { left, top, max: Math.max(0, Math.min(MAX_PX, windowWidth - left - EDGE_PX)) };
}

/** Below the lowest of the kept-clear boxes (the ask bar), from the leftmost one's left. */
export function bubbleSpotBelow(kept: Box[], windowWidth: number): BubbleSpot | null {
  if (!kept.length) return null;
  const left = Math.round(Math.min(...kept.map((k) => k.left)));
  const top = Math.round(Math.max(...kept.map((k) => k.top + k.height)) + GAP_PX);
  return { left, top, max: Math.max(0, Math.min(MAX_PX, windowWidth - left - EDGE_PX)) };
}

/** Whether a bubble of `size` standing at `spot` would lie over any of the kept-clear boxes. */
export function bubbleCovers(spot: BubbleSpot, size: { width: number; height: number }, kept: Box[]): boolean {
  const right = spot.left + size.width;
  const bottom = spot.top + size.height;
  return kept.some((k) => spot.left < k.left + k.width && k.left < right && spot.top < k.top + k.height && k.top < bottom);
}

/** The box's height once complete: an answer gets its closing line (name, "Cerrar", drain) after its words, about 3 em more. */
function fullHeight(el: HTMLElement): number {
  const later = el.classList.contains('say') && !el.querySelector('.bubble-foot');
  return el.offsetHeight + (later ? 3 * parseFloat(getComputedStyle(el).fontSize) : 0);
}

function panelBubble(s: AppState): Bubble | null {
  return bubbleShown(s) && !bubbleInIsland(s) ? pickBubble(s) : null;
}

function close(bubble: Bubble): void {
  if (bubble.kind === 'toast') dismissToast(bubble.id);
  else if (bubble.kind === 'say') appStore.setState((s) => (s.answer && 'say:' + s.answer.at === bubble.key ? { answer: null } : null));
  else if (bubble.kind === 'ok') appStore.setState((s) => (s.okFlash && 'ok:' + s.okFlash.until === bubble.key ? { okFlash: null } : null));
}

/** A notice's action runs once its notice is gone. */
function runAction(bubble: Bubble, index: number): void {
  if (bubble.kind !== 'toast') return;
  const action = appStore.getState().toasts.find((t) => t.id === bubble.id)?.actions?.[index];
  dismissToast(bubble.id);
  action?.run();
}

interface Spots {
  beside: BubbleSpot;
  below: BubbleSpot | null;
  kept: Box[];
}

/** Where the bubble may go, in the window's pixels. */
function measure(): Spots {
  const kept = [...document.querySelectorAll(`[${KEEP_CLEAR}]`)].map((el) => el.getBoundingClientRect()).filter((r) => r.width > 0 && r.height > 0);
  return {
    beside: panelBubbleSpot(document.querySelector('.bsl-anchor')?.getBoundingClientRect() ?? null, window.innerWidth),
    below: bubbleSpotBelow(kept, window.innerWidth),
    kept,
  };
}

/** The spot in the layer's own frame: the panel around it may not start at the window's corner. */
function inLayer(spot: BubbleSpot, layer: HTMLElement | null): BubbleSpot {
  const parent = layer?.offsetParent?.getBoundingClientRect();
  return parent ? { ...spot, left: spot.left - Math.round(parent.left), top: spot.top - Math.round(parent.top) } : spot;
}

/** A click on the bubble leaves the focus where it was, so what is typed next still goes to the field. */
function keepFocus(e: JSX.TargetedMouseEvent<HTMLElement>): void {
  const el = document.activeElement as HTMLElement | null;
  if (el && (el.tagName === 'INPUT' || el.tagName === 'TEXTAREA' || el.isContentEditable)) e.preventDefault();
}

export function PanelBubble() {
  const key = useStore(appStore, (s) => panelBubble(s)?.key ?? null);
  // Read once per message: an ok message's remaining time is taken when it comes.
  const bubble = useMemo(() => (key ? panelBubble(appStore.getState()) : null), [key]);
  const layer = useRef<HTMLDivElement>(null);
  const box = useRef<HTMLElement | null>(null);
  const [spots, setSpots] = useState<Spots | null>(null);
  // The message on show (it may still be leaving while the store has moved
  // on), and the one seen too big to stand beside the mascot.
  const [shownKey, setShownKey] = useState<string | null>(null);
  const [belowKey, setBelowKey] = useState<string | null>(null);

  // Each message first stands beside the mascot; once it is laid out there
  // and covers what must stay clear, it moves below the ask bar.
  const check = () => {
    const el = box.current;
    const shown = el?.dataset.key ?? null;
    if (shown !== shownKey) return setShownKey(shown);
    if (!el || !shown || !spots?.below || belowKey === shown) return;
    if (bubbleCovers(spots.beside, { width: el.offsetWidth, height: fullHeight(el) }, spots.kept)) setBelowKey(shown);
  };
  const checkNow = useRef(check);
  checkNow.current = check;
  // The bubble also grows on its own after it comes in (an answer's closing line).
  const sizes = useMemo(() => (typeof ResizeObserver === 'undefined' ? null : new ResizeObserver(() => checkNow.current())), []);

  // Measured again for every new message and whenever the window's size changes.
  useLayoutEffect(() => setSpots(measure()), [key]);
  useEffect(() => {
    const onResize = () => {
      setBelowKey(null);
      setSpots(measure());
    };
    window.addEventListener('resize', onResize);
    return () => {
      window.removeEventListener('resize', onResize);
      sizes?.disconnect();
    };
  }, []);

  const onBox = (el: HTMLElement | null) => {
    if (box.current !== el) {
      if (box.current) sizes?.unobserve(box.current);
      if (el) sizes?.observe(el);
      box.current = el;
    }
    check();
  };

  const below = spots?.below != null && shownKey != null && belowKey === shownKey;
  const spot = spots ? inLayer(below && spots.below ? spots.below : spots.beside, layer.current) : null;
  return (
    <div ref={layer} class="panel-bubble" style={spot ? { left: spot.left + 'px', top: spot.top + 'px' } : undefined} onMouseDown={keepFocus}>
      <SpeechBubble bubble={bubble} dir={below ? 'down' : 'side'} maxWidth={spot?.max} onBox={onBox} onAction={runAction} onClose={close} />
    </div>
  );
}
