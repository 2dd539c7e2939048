// The five grips that stretch the panel at the top place. While dragging the
// view takes each new size at once and the window follows, one placement
// request at a time; the size is stored when the drag ends.
import { useRef } from 'preact/hooks';
import { isDesktopHost } from '../../bridge/host';
import { setPanelLayout } from '../../bridge/native';
import { setSettings } from '../../store/actions';
import { appStore } from '../../store/appStore';
import { TOP_SIZE } from '../../store/panelLayout';
import { dropTopSize, GRIPS, gripSize, sizeBounds, startSize, type Grip, type Size } from './gripSize';

/** Sends placements one at a time; while one runs only the newest size waits. */
export function placementQueue(place: (size: Size) => Promise<unknown>, nextFrame: (run: () => void) => void) {
  let running = false;
  let waiting: Size | null = null;
  const send = (size: Size) => {
    running = true;
    void place(size)
      .catch(() => {})
      .finally(() => {
        if (!waiting) {
          running = false;
          return;
        }
        // Still counted as running, so sizes that come meanwhile only replace the waiting one.
        nextFrame(() => {
          const next = waiting!;
          waiting = null;
          send(next);
        });
      });
  };
  return (size: Size) => {
    if (running) waiting = size;
    else send(size);
  };
}

const placeTop = (size: Size) =>
  setPanelLayout({ monitor: appStore.getState().settings.monitor, side: 'top', mode: 'floating', width: size.w, height: size.h, reserve: 0, strip: false });

export function TopResizeGrips({ onSize }: { onSize: (size: Size) => void }) {
  const drag = useRef<{ grip: Grip; x: number; y: number; start: Size; last: Size } | null>(null);
  const queue = useRef(placementQueue(placeTop, (run) => requestAnimationFrame(run)));

  const down = (grip: Grip) => (e: PointerEvent) => {
    if (e.button !== 0) return;
    (e.currentTarget as Element).setPointerCapture(e.pointerId);
    const start = startSize(appStore.getState().settings);
    drag.current = { grip, x: e.screenX, y: e.screenY, start, last: start };
  };
  const move = (e: PointerEvent) => {
    const d = drag.current;
    if (!d) return;
    const size = gripSize(d.grip, d.start, e.screenX - d.x, e.screenY - d.y, sizeBounds(screen.availWidth, screen.availHeight));
    if (size.w === d.last.w && size.h === d.last.h) return;
    d.last = size;
    onSize(size);
    if (isDesktopHost) queue.current(size);
  };
  const end = () => {
    const d = drag.current;
    drag.current = null;
    if (d && (d.last.w !== d.start.w || d.last.h !== d.start.h)) setSettings({ topW: d.last.w, topH: d.last.h });
  };
  const reset = () => {
    drag.current = null;
    dropTopSize();
    onSize({ ...TOP_SIZE });
  };
  return (
    <>
      {GRIPS.map((g) => (
        <div
          key={g}
          class={'top-grip ' + g}
          data-grip={g}
          title="Arrastrá para estirar · doble clic: tamaño de siempre"
          onPointerDown={down(g)}
          onPointerMove={move}
          onPointerUp={end}
          onPointerCancel={end}
          onDblClick={reset}
        />
      ))}
    </>
  );
}
