// The toasts window: the notice cards the main window sends while the panel
// is collapsed at a side. It sizes itself to its cards and reports choices back.
import { useEffect, useLayoutEffect, useRef, useState } from 'preact/hooks';
import { emit, listen, PAGE_EVENTS } from '../bridge/commands';
import { hideToasts, showToasts } from '../bridge/native';
import { setColorMode } from '../ui/colorMode';
import { followVisibleParts, sendVisibleParts } from '../ui/visibleParts';
import { ToastCardView } from './ToastCardView';
import type { ToastCard, ToastsUpdate } from './toastsDriver';

/** Transparent margin around the cards on every side, in logical pixels. */
export const TOASTS_PAD = 32;
/** What the window shows: its cards. */
const PARTS = '.toast-card';

const text = (v: unknown) => (typeof v === 'string' ? v : '');

/** The update as it can be shown: anything malformed is left out. */
export function cleanToastsUpdate(u: unknown): ToastsUpdate {
  const o = (u ?? {}) as Partial<ToastsUpdate>;
  const cards = Array.isArray(o.toasts) ? o.toasts : [];
  return {
    dark: o.dark === true,
    tone: text(o.tone),
    side: o.side === 'left' ? 'left' : 'right',
    toasts: cards
      .filter((c): c is ToastCard => !!c && typeof c.id === 'string' && typeof c.title === 'string')
      .map((c) => ({ id: c.id, title: c.title, body: text(c.body), actions: Array.isArray(c.actions) ? c.actions.map(text) : [] })),
  };
}

export function ToastsWindow() {
  const [update, setUpdate] = useState<ToastsUpdate | null>(null);
  const stack = useRef<HTMLDivElement>(null);

  useEffect(() => {
    let alive = true;
    let off: (() => void) | null = null;
    void listen(PAGE_EVENTS.toastsUpdate, (payload) => {
      const next = cleanToastsUpdate(payload);
      setColorMode(next.dark, undefined, next.tone);
      setUpdate(next);
    }).then((unlisten) => {
      if (!alive) return unlisten();
      off = unlisten;
      void emit(PAGE_EVENTS.toastsReady).catch(() => {});
    });
    return () => {
      alive = false;
      off?.();
    };
  }, []);

  useEffect(() => followVisibleParts(PARTS), []);

  useLayoutEffect(() => {
    if (!update) return;
    const box = stack.current?.getBoundingClientRect();
    if (!update.toasts.length || !box) return void hideToasts().catch(() => {});
    const width = Math.ceil(box.width) + 2 * TOASTS_PAD;
    const height = Math.ceil(box.height) + 2 * TOASTS_PAD;
    sendVisibleParts(PARTS);
    void showToasts(width, height, TOASTS_PAD, update.side).catch(() => {});
  }, [update]);

  const cards = update?.toasts ?? [];
  return (
    <div class="window-root toasts-window" data-view="toasts">
      {cards.length > 0 && (
        <div class="toast-stack" ref={stack} role="status" style={{ left: TOASTS_PAD + 'px', top: TOASTS_PAD + 'px' }}>
          {cards.map((c) => (
            <ToastCardView
              key={c.id}
              title={c.title}
              body={c.body}
              actions={c.actions}
              onAction={(k) => void emit(PAGE_EVENTS.toastAction, { id: c.id, k }).catch(() => {})}
              onDismiss={() => void emit(PAGE_EVENTS.toastDismiss, c.id).catch(() => {})}
            />
          ))}
        </div>
      )}
    </div>
  );
}
