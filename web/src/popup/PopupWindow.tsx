// The popup window: the palette, a menu or the update dialog that the main
// window sends. It sizes itself to its content and sends choices back.
import { useEffect, useLayoutEffect, useMemo, useRef, useState } from 'preact/hooks';
import { emit, listen, NATIVE_EVENTS, PAGE_EVENTS } from '../bridge/commands';
import { hidePopup, resizePopup, showPopup, type PopupReq } from '../bridge/native';
import { searchPalette } from './palette';
import { NoticesMenu } from '../views/NoticesMenu';
import { setColorMode } from '../ui/colorMode';
import { followVisibleParts, sendVisibleParts } from '../ui/visibleParts';
import { AccountMenu, AddMenu } from './MenuViews';
import { noticeKey } from './noticeKey';
import { PaletteBox } from './PaletteBox';
import type { PopupOpen } from './types';
import { UpdateView, type UpdateProgress } from './UpdateView';

/** Transparent margin around the content on every side, in logical pixels. */
export const POPUP_PAD = 32;
/** What the window shows: the card of a menu, of the update dialog or of the palette. */
const PARTS = '.popup-menu, .popup-update, .popup-palette .palette';

/** The window's size for content of `w` × `h`: fractions count as a whole pixel. */
export const windowSize = (w: number, h: number) => ({ width: Math.ceil(w) + 2 * POPUP_PAD, height: Math.ceil(h) + 2 * POPUP_PAD });

export function popupReq(p: PopupOpen, size: { width: number; height: number }): PopupReq {
  const kind = p.kind === 'update' && p.state !== 'available' ? 'notice' : p.kind;
  return { kind, ...size, pad: POPUP_PAD, anchor: p.kind === 'menu' ? p.anchor : null, side: p.kind === 'menu' ? p.side : 'right' };
}

const hide = () => void hidePopup().catch(() => {});

function choose(key: string): void {
  void emit(PAGE_EVENTS.popupAction, key)
    .catch(() => {})
    .finally(hide);
}

export function PopupWindow() {
  const [payload, setPayload] = useState<PopupOpen | null>(null);
  const [q, setQ] = useState('');
  const [sel, setSel] = useState(0);
  const [progress, setProgress] = useState<UpdateProgress | null>(null);
  const [checking, setChecking] = useState(false);
  const box = useRef<HTMLDivElement>(null);
  const shownFor = useRef<PopupOpen | null>(null);

  useEffect(() => {
    const offs = [
      listen<PopupOpen>(PAGE_EVENTS.popupOpen, (p) => {
        if (!p || typeof p !== 'object' || !['palette', 'menu', 'update'].includes(p.kind)) return;
        setColorMode(p.dark === true, undefined, typeof p.tone === 'string' ? p.tone : '');
        setQ(p.kind === 'palette' && typeof p.q === 'string' ? p.q : '');
        setSel(0);
        setProgress(null);
        setChecking(false);
        shownFor.current = null;
        setPayload(p);
      }),
      listen(NATIVE_EVENTS.popupClosed, () => setPayload(null)),
      listen<UpdateProgress>(PAGE_EVENTS.updateProgress, (p) => p && setProgress(p)),
    ];
    return () => offs.forEach((off) => void off.then((f) => f()));
  }, []);

  useEffect(() => followVisibleParts(PARTS), []);

  const results = useMemo(() => (payload?.kind === 'palette' ? searchPalette(payload.entries, q) : []), [payload, q]);
  const selected = Math.min(sel, Math.max(results.length - 1, 0));
  const downloading = payload?.kind === 'update' && progress != null && progress.phase !== 'error';

  useLayoutEffect(() => {
    const el = box.current;
    if (!payload || !el) return;
    const r = el.getBoundingClientRect();
    const size = windowSize(r.width, r.height);
    sendVisibleParts(PARTS);
    if (shownFor.current !== payload) {
      shownFor.current = payload;
      void showPopup(popupReq(payload, size))
        .then(() => el.querySelector<HTMLElement>('input, .btn.primary, .menu-entry')?.focus())
        .catch((error) => console.error(error));
    } else if (payload.kind !== 'menu') {
      void resizePopup(size.width, size.height).catch(() => {});
    }
  }, [payload, results.length, progress?.phase, checking]);

  const updateChoice = (choice: 'now' | 'later' | 'check') => {
    void emit(PAGE_EVENTS.updateChoice, choice).catch(() => {});
    if (choice === 'later') hide();
    if (choice === 'now') setProgress({ phase: 'downloading', progress: 0 });
    if (choice === 'check') setChecking(true);
  };

  useEffect(() => {
    const onKey = (e: KeyboardEvent) => {
      if (e.key !== 'Escape' || !payload || downloading) return;
      e.preventDefault();
      if (payload.kind === 'update' && payload.state === 'available') updateChoice('later');
      else hide();
    };
    window.addEventListener('keydown', onKey);
    return () => window.removeEventListener('keydown', onKey);
  }, [payload, downloading]);

  const onPressOutside = (e: PointerEvent) => {
    if (!payload || box.current?.contains(e.target as Node)) return;
    if (payload.kind === 'update' && payload.state === 'available') return;
    hide();
  };

  return (
    <div class="window-root popup-window" data-view="popup" onPointerDown={onPressOutside}>
      {payload && (
        <div class={'popup-content popup-' + payload.kind} ref={box} style={{ left: POPUP_PAD + 'px', top: POPUP_PAD + 'px' }}>
          {payload.kind === 'palette' && (
            <PaletteBox q={q} selected={selected} results={results} onQuery={(v) => (setQ(v), setSel(0))} onSelect={setSel} onChoose={(e) => choose(e.key)} onClose={hide} />
          )}
          {payload.kind === 'menu' && payload.menu === 'add' && <AddMenu quick={payload.quick} onPick={choose} />}
          {payload.kind === 'menu' && payload.menu === 'account' && <AccountMenu account={payload.account} onPick={choose} />}
          {payload.kind === 'menu' && payload.menu === 'notifs' && payload.quiet && (
            <NoticesMenu rows={payload.notifs ?? []} quiet={payload.quiet} onPick={(what, id, key) => choose(noticeKey(what, id ?? null, key ?? null))} />
          )}
          {payload.kind === 'update' && (
            <UpdateView state={payload.state} current={payload.current} next={payload.next} progress={progress} checking={checking} onChoice={updateChoice} onClose={hide} />
          )}
        </div>
      )}
    </div>
  );
}
