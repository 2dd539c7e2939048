// The speech bubble with its comings and goings: the same message updates in
// place, one of the same group morphs into it, any other makes the bubble
// leave first. Every step has a timer behind it, so a hidden window that gets
// no animation events still moves on.
import { useEffect, useLayoutEffect, useRef, useState } from 'preact/hooks';
import type { Bubble } from '../assistant/bubble';
import { BubbleContent, type BubbleHandlers } from './BubbleContent';
import { bubbleChange, drainMs, ENTER_FALLBACK_MS, LEAVE_FALLBACK_MS, MORPH_RELEASE_MS, sayFootMs } from './bubbleTimings';

type Phase = 'enter' | 'shown' | 'leave';

/** A bar that empties over `ms` and then closes the bubble; hovering pauses it. */
function Drain({ ms, paused, onDone }: { ms: number; paused: boolean; onDone: () => void }) {
  const left = useRef(ms);
  const done = useRef(onDone);
  done.current = onDone;
  useEffect(() => {
    if (paused) return;
    const since = Date.now();
    const timer = setTimeout(() => done.current(), left.current);
    return () => {
      clearTimeout(timer);
      left.current -= Date.now() - since;
    };
  }, [paused]);
  return <div class="bubble-drain" style={{ animationDuration: ms + 'ms', animationPlayState: paused ? 'paused' : 'running' }} />;
}

/** A say message drains only once its closing line shows. */
function useDrainStart(bubble: Bubble): boolean {
  const wait = bubble.kind === 'say' ? sayFootMs(bubble) : 0;
  const [started, setStarted] = useState(wait === 0);
  useEffect(() => {
    setStarted(wait === 0);
    if (!wait) return;
    const timer = setTimeout(() => setStarted(true), wait);
    return () => clearTimeout(timer);
  }, [bubble.key, wait]);
  return started;
}

function Body({ bubble, hover, ...handlers }: { bubble: Bubble; hover: boolean } & BubbleHandlers) {
  const drain = drainMs(bubble);
  const started = useDrainStart(bubble);
  return (
    <>
      <BubbleContent bubble={bubble} paced onAction={handlers.onAction} onClose={handlers.onClose} />
      {drain > 0 && started && <Drain key={bubble.key} ms={drain} paused={hover} onDone={() => handlers.onClose(bubble)} />}
    </>
  );
}

/** Animates the box from its old size to its new one, then lets it size itself again. */
function morphSize(el: HTMLElement, from: DOMRect): () => void {
  el.style.width = el.style.height = '';
  const to = el.getBoundingClientRect();
  el.style.width = from.width + 'px';
  el.style.height = from.height + 'px';
  void el.offsetWidth;
  el.classList.add('morphing');
  el.style.width = to.width + 'px';
  el.style.height = to.height + 'px';
  const timer = setTimeout(() => {
    el.classList.remove('morphing');
    el.style.width = el.style.height = '';
  }, MORPH_RELEASE_MS);
  return () => clearTimeout(timer);
}

export interface SpeechBubbleProps extends BubbleHandlers {
  bubble: Bubble | null;
  dir: 'down' | 'side';
  maxWidth?: number;
  /** Called after the bubble's box appears, changes or goes. */
  onBox?: (el: HTMLElement | null) => void;
}

export function SpeechBubble({ bubble, dir, maxWidth, onBox, onAction, onClose }: SpeechBubbleProps) {
  const [shown, setShown] = useState<Bubble | null>(bubble);
  const [phase, setPhase] = useState<Phase>('enter');
  const [hover, setHover] = useState(false);
  const waiting = useRef(bubble);
  waiting.current = bubble;
  const box = useRef<HTMLDivElement>(null);
  const size = useRef<DOMRect | null>(null);
  const morphFrom = useRef<DOMRect | null>(null);

  useEffect(() => {
    const change = bubbleChange(shown, bubble, phase === 'leave');
    if (change === 'same') setShown(bubble);
    else if (change === 'morph') {
      morphFrom.current = size.current;
      setShown(bubble);
    } else if (change === 'enter') {
      setShown(bubble);
      setPhase('enter');
    } else if (change === 'leave') setPhase('leave');
  }, [bubble]);

  const finish = (from: Phase) =>
    setPhase((p) => {
      if (p !== from) return p;
      if (from === 'enter') return 'shown';
      setShown(waiting.current);
      setHover(false);
      return 'enter';
    });

  useEffect(() => {
    if (phase === 'shown' || !shown) return;
    const timer = setTimeout(() => finish(phase), phase === 'leave' ? LEAVE_FALLBACK_MS : ENTER_FALLBACK_MS);
    return () => clearTimeout(timer);
  }, [phase, shown]);

  useLayoutEffect(() => {
    const el = box.current;
    const from = morphFrom.current;
    morphFrom.current = null;
    if (el && from) return morphSize(el, from);
  }, [shown?.key]);

  useLayoutEffect(() => {
    size.current = box.current?.getBoundingClientRect() ?? null;
    onBox?.(box.current);
  });

  if (!shown) return null;
  return (
    <div
      ref={box}
      class={`speech-bubble ${dir} ${shown.kind} ${phase}${shown.kind === 'ok' && shown.bad ? ' bad' : ''}`}
      style={maxWidth ? { maxWidth: maxWidth + 'px' } : undefined}
      role="status"
      aria-live="polite"
      data-key={shown.key}
      onAnimationEnd={(e) => e.target === box.current && finish(phase)}
      onMouseEnter={() => setHover(true)}
      onMouseLeave={() => setHover(false)}
    >
      <Body key={shown.key} bubble={shown} hover={hover} onAction={onAction} onClose={onClose} />
    </div>
  );
}
