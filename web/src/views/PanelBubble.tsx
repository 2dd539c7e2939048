// The mascot's speech bubble in the main window: drawn over the page to the
// right of the panel's main mascot (the one marked `bsl-anchor`), with the
// same component the island uses. Every text in it is shown as text.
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

export interface BubbleSpot {
  left: number;
  top: number;
  max: number;
}

/** Beside the mascot: 8 px to its right, centred on it less 22 px, at most min(320, room to the window's edge less 12). */
export function panelBubbleSpot(mascot: Pick<DOMRect, 'left' | 'top' | 'width' | 'height'> | null, windowWidth: number): BubbleSpot {
  const left = mascot ? Math.round(mascot.left + mascot.width + GAP_PX) : EDGE_PX;
  const top = mascot ? Math.round(mascot.top + mascot.height / 2 - RAISE_PX) : EDGE_PX;
  return { left, top, max: Math.max(0, Math.min(MAX_PX, windowWidth - left - EDGE_PX)) };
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

/** Where the bubble goes, in the window; the layer's own place is taken off, as the panel around it may not start at the window's corner. */
function measure(layer: HTMLElement | null): BubbleSpot {
  const spot = panelBubbleSpot(document.querySelector('.bsl-anchor')?.getBoundingClientRect() ?? null, window.innerWidth);
  const parent = layer?.offsetParent?.getBoundingClientRect();
  return parent ? { ...spot, left: spot.left - Math.round(parent.left), top: spot.top - Math.round(parent.top) } : spot;
}

export function PanelBubble() {
  const key = useStore(appStore, (s) => panelBubble(s)?.key ?? null);
  // Read once per message: an ok message's remaining time is taken when it comes.
  const bubble = useMemo(() => (key ? panelBubble(appStore.getState()) : null), [key]);
  const layer = useRef<HTMLDivElement>(null);
  const [spot, setSpot] = useState<BubbleSpot | null>(null);

  // Measured again for every new message and whenever the window's size changes.
  useLayoutEffect(() => setSpot(measure(layer.current)), [key]);
  useEffect(() => {
    const onResize = () => setSpot(measure(layer.current));
    window.addEventListener('resize', onResize);
    return () => window.removeEventListener('resize', onResize);
  }, []);

  return (
    <div ref={layer} class="panel-bubble" style={spot ? { left: spot.left + 'px', top: spot.top + 'px' } : undefined}>
      <SpeechBubble bubble={bubble} dir="side" maxWidth={spot?.max} onAction={runAction} onClose={close} />
    </div>
  );
}
