// The pill at the top of the screen: the mascot, the ticker, the speech bubble
// and up to three notices, as the main window sends them. It sizes its window
// to its content and tells the shell which parts take clicks.
import { useEffect, useLayoutEffect, useRef, useState } from 'preact/hooks';
import type { Bubble } from '../assistant/bubble';
import { emit, listen, NATIVE_EVENTS, PAGE_EVENTS, type PageEvent } from '../bridge/commands';
import { hideIsland, islandHitAreas, showIsland } from '../bridge/native';
import { cleanIslandUpdate } from '../island/cleanUpdate';
import { bubbleSpot, hitRects, islandWindowSize } from '../island/hitAreas';
import type { IslandUpdate } from '../island/islandUpdate';
import { Mascot } from '../island/Mascot';
import { SpeechBubble } from '../island/SpeechBubble';
import { ToastCardView } from '../toasts/ToastCardView';
import { setColorMode } from '../ui/colorMode';
import { followVisibleParts, sendVisibleParts } from '../ui/visibleParts';

export const ENTER_DONE_MS = 900;
export const LEAVE_DONE_MS = 700;
const RESIZE_SETTLE_MS = 120;
/** What the window shows, and where it takes clicks: the pill, the bubble and the notices. */
const PARTS = '.island-pill, .toast-card, .speech-bubble';

/** nothing shown → entering → shown → leaving → nothing shown. */
export type IslandPhase = 'none' | 'enter' | 'shown' | 'leave';

/** The phase a snapshot's `show` leads to from the current one. */
export function nextPhase(phase: IslandPhase, show: boolean): IslandPhase {
  if (show) return phase === 'none' ? 'enter' : phase === 'leave' ? 'shown' : phase;
  return phase === 'none' ? 'none' : 'leave';
}

const send = (event: PageEvent | typeof NATIVE_EVENTS.islandLeave, payload?: unknown) => void emit(event, payload).catch(() => {});

function applyLook(u: IslandUpdate, root = document.documentElement): void {
  setColorMode(u.dark, root, u.tone);
  root.dataset.still = String(u.still);
  root.style.setProperty('--glass-a', String(u.glass));
}

function closeBubble(b: Bubble): void {
  if (b.kind === 'toast') send(PAGE_EVENTS.toastDismiss, b.id);
  else send(PAGE_EVENTS.bubbleClose, b.kind);
}

function Pill({ u }: { u: IslandUpdate }) {
  const tick = u.right.startsWith('✓') ? ' done' : u.brk ? ' brk' : u.ticking ? ' ticking' : '';
  return (
    <button
      type="button"
      class={'island-pill ' + u.os}
      aria-label="Abrir Brisel"
      onPointerEnter={() => send(PAGE_EVENTS.islandOpen, { focus: false })}
      onPointerLeave={() => send(NATIVE_EVENTS.islandLeave)}
      onClick={() => send(PAGE_EVENTS.islandOpen, { focus: true })}
    >
      <span class={'island-mascot bsl-rings' + (u.mood === 'habla' ? ' talking' : '')}>
        <Mascot size={24} mood={u.mood} follow={false} />
      </span>
      {u.os === 'mac' && <span class="island-notch" />}
      <span class={'island-ticker' + tick}>{u.right}</span>
    </button>
  );
}

export function IslandWindow() {
  const [update, setUpdate] = useState<IslandUpdate | null>(null);
  const [phase, setPhase] = useState<IslandPhase>('none');
  const content = useRef<HTMLDivElement>(null);
  const wanted = useRef<{ width: number; height: number } | null>(null);
  /** The monitor the window was last placed on while shown; null once hidden. */
  const placed = useRef<number | null>(null);
  const [spot, setSpot] = useState(bubbleSpot(null, null));

  useEffect(() => {
    let alive = true;
    let off: (() => void) | null = null;
    void listen(PAGE_EVENTS.islandUpdate, (payload) => {
      const next = cleanIslandUpdate(payload);
      applyLook(next);
      setUpdate(next);
      setPhase((p) => {
        const to = nextPhase(p, next.show);
        if (to === 'none') void hideIsland().catch(() => {});
        return to;
      });
    }).then((unlisten) => {
      if (!alive) return unlisten();
      off = unlisten;
      send(PAGE_EVENTS.islandReady);
    });
    return () => {
      alive = false;
      off?.();
    };
  }, []);

  const sendHits = () => {
    const el = content.current;
    if (!el || phase === 'leave') return void islandHitAreas([]).catch(() => {});
    void islandHitAreas(hitRects(el.querySelectorAll(PARTS))).catch(() => {});
  };
  const sendSize = () => {
    const el = content.current;
    if (!el || !update) return;
    const size = islandWindowSize(el.getBoundingClientRect(), update.os, update.open);
    const same = wanted.current?.width === size.width && wanted.current.height === size.height;
    if (same && placed.current === update.monitor) return sendHits();
    wanted.current = size;
    placed.current = update.monitor;
    sendVisibleParts(PARTS);
    void showIsland(size.width, size.height, update.monitor, update.front)
      .catch(() => {})
      .then(sendHits);
  };
  const live = useRef({ sendSize, sendHits });
  live.current = { sendSize, sendHits };

  // Entering and leaving end with their animations, or with these timers when none come.
  useEffect(() => {
    if (phase !== 'enter' && phase !== 'leave') return;
    const timer = setTimeout(() => finish(phase), phase === 'enter' ? ENTER_DONE_MS : LEAVE_DONE_MS);
    return () => clearTimeout(timer);
  }, [phase]);

  const finish = (from: IslandPhase) =>
    setPhase((p) => {
      if (p !== from) return p;
      if (from === 'leave') {
        void hideIsland().catch(() => {});
        return 'none';
      }
      setTimeout(() => live.current.sendHits(), 0);
      return 'shown';
    });

  useLayoutEffect(() => {
    if (phase === 'none') placed.current = null;
    if (phase === 'none' || phase === 'leave') return sendHits();
    const pill = content.current?.querySelector('.island-pill')?.getBoundingClientRect() ?? null;
    const mascot = content.current?.querySelector('.island-mascot')?.getBoundingClientRect() ?? null;
    const next = bubbleSpot(pill, mascot);
    if (next.area !== spot.area || next.margin !== spot.margin) setSpot(next);
    sendSize();
  }, [update, phase]);

  useEffect(() => followVisibleParts(PARTS), []);

  // Any change of the content's size asks again, once per burst of changes.
  useEffect(() => {
    const el = content.current;
    if (!el || typeof ResizeObserver === 'undefined') return;
    let queued: ReturnType<typeof setTimeout> | null = null;
    const observer = new ResizeObserver(() => {
      if (queued === null) queued = setTimeout(() => ((queued = null), live.current.sendSize()), 0);
    });
    observer.observe(el);
    return () => {
      observer.disconnect();
      if (queued !== null) clearTimeout(queued);
    };
  }, [phase === 'none']);

  // Once a window resize settles: a wrong size is asked for again, a right one only gets its hit areas.
  useEffect(() => {
    let settle: ReturnType<typeof setTimeout> | null = null;
    const onResize = () => {
      if (settle !== null) clearTimeout(settle);
      settle = setTimeout(() => {
        const want = wanted.current;
        const off = !!want && (Math.abs(window.innerWidth - want.width) > 1.5 || Math.abs(window.innerHeight - want.height) > 1.5);
        if (off) live.current.sendSize();
        else live.current.sendHits();
      }, RESIZE_SETTLE_MS);
    };
    window.addEventListener('resize', onResize);
    return () => {
      window.removeEventListener('resize', onResize);
      if (settle !== null) clearTimeout(settle);
    };
  }, []);

  const u = update;
  const shown = !!u && phase !== 'none';
  return (
    <div class={'window-root island-window' + (u?.os === 'win' ? ' win' : '') + (u?.open ? ' open' : '')} data-view="island">
      {shown && u && (
        <div
          ref={content}
          class={'island-content ' + phase + (u.toasts.length ? ' with-toasts' : '')}
          onAnimationEnd={(e) => e.target === content.current && finish(phase)}
        >
          <Pill u={u} />
          {/* With the panel open below, the island is its pill alone: the panel shows the bubble and notices. */}
          {!u.open && (
            <div class="island-bubble-area" style={{ width: spot.area + 'px', paddingLeft: spot.margin + 'px' }}>
              <SpeechBubble
                bubble={u.bubble}
                dir="down"
                maxWidth={spot.max}
                onBox={() => live.current.sendHits()}
                onAction={(b, k) => b.kind === 'toast' && send(PAGE_EVENTS.toastAction, { id: b.id, k })}
                onClose={closeBubble}
              />
            </div>
          )}
          {u.toasts.map((c) => (
            <ToastCardView
              key={c.id}
              title={c.title}
              body={c.body}
              actions={c.actions}
              onAction={(k) => send(PAGE_EVENTS.toastAction, { id: c.id, k })}
              onDismiss={() => send(PAGE_EVENTS.toastDismiss, c.id)}
            />
          ))}
        </div>
      )}
    </div>
  );
}
