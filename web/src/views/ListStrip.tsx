// The top bar's row of list chips: scrolls sideways with the wheel, by
// dragging and with arrow buttons at an end that has more.
import { useEffect, useRef, useState } from 'preact/hooks';
import { go } from '../store/actions';
import { appStore } from '../store/appStore';
import { useStore } from '../store/createStore';
import { Icon } from '../ui/Icon';
import { ListChip } from '../ui/controls';
import { openListEditor } from './modals';
import { panelLists } from './panelLists';

const DRAG_START = 4;
const REPEAT_MS = 380;

export function stripStep(width: number): number {
  return Math.max(160, width * 0.6);
}

export function ListStrip() {
  const data = useStore(appStore, (s) => s.data);
  const view = useStore(appStore, (s) => s.view);
  const lists = panelLists(data);
  const strip = useRef<HTMLDivElement>(null);
  const [ends, setEnds] = useState({ left: false, right: false });
  const drag = useRef({ x: 0, start: 0, moved: false, down: false });
  const repeat = useRef<ReturnType<typeof setInterval> | null>(null);

  const measure = () => {
    const el = strip.current;
    if (!el) return;
    setEnds({ left: el.scrollLeft > 0, right: el.scrollLeft + el.clientWidth < el.scrollWidth - 1 });
  };

  useEffect(() => {
    measure();
    const el = strip.current;
    const current = el?.querySelector<HTMLElement>('.strip-chip.current');
    current?.scrollIntoView?.({ block: 'nearest', inline: 'nearest' });
  }, [lists.length, view]);

  useEffect(() => () => stopRepeat(), []);

  const scrollBy = (dir: number) => {
    const el = strip.current;
    if (!el) return;
    el.scrollLeft += dir * stripStep(el.clientWidth);
    measure();
  };
  const startRepeat = (dir: number) => {
    scrollBy(dir);
    stopRepeat();
    repeat.current = setInterval(() => scrollBy(dir), REPEAT_MS);
  };
  function stopRepeat() {
    if (repeat.current) clearInterval(repeat.current);
    repeat.current = null;
  }

  const onWheel = (e: WheelEvent) => {
    const el = strip.current;
    if (!el || Math.abs(e.deltaY) <= Math.abs(e.deltaX)) return;
    el.scrollLeft += e.deltaY;
    e.preventDefault();
    measure();
  };
  const onPointerDown = (e: PointerEvent) => {
    drag.current = { x: e.clientX, start: strip.current?.scrollLeft ?? 0, moved: false, down: true };
  };
  const onPointerMove = (e: PointerEvent) => {
    const d = drag.current;
    if (!d.down || !strip.current) return;
    const dx = e.clientX - d.x;
    if (!d.moved && Math.abs(dx) < DRAG_START) return;
    d.moved = true;
    strip.current.scrollLeft = d.start - dx;
    measure();
  };
  const onPointerUp = () => {
    drag.current.down = false;
  };
  const onClickCapture = (e: MouseEvent) => {
    // The click that ends a drag is not a choice of a list.
    if (drag.current.moved) {
      e.stopPropagation();
      e.preventDefault();
      drag.current.moved = false;
    }
  };

  return (
    <div class="list-strip-wrap">
      {ends.left && (
        <button type="button" class="strip-arrow left" aria-label="Anteriores" onPointerDown={() => startRepeat(-1)} onPointerUp={stopRepeat} onPointerLeave={stopRepeat}>
          <Icon name="chevronLeft" size={15} />
        </button>
      )}
      <div
        ref={strip}
        class="list-strip"
        onWheel={onWheel}
        onScroll={measure}
        onPointerDown={onPointerDown}
        onPointerMove={onPointerMove}
        onPointerUp={onPointerUp}
        onPointerCancel={onPointerUp}
        onClickCapture={onClickCapture}
      >
        {lists.map((l) => (
          <button
            key={l.id}
            type="button"
            class={'strip-chip' + (view === 'list:' + l.id ? ' current' : '')}
            onClick={() => go('list:' + l.id)}
          >
            <ListChip color={l.color} icon={l.icon} />
            <span>{l.name}</span>
          </button>
        ))}
        <button type="button" class="strip-chip add" aria-label="Nueva lista" title="Nueva lista" onClick={() => openListEditor()}>
          <Icon name="plus" size={15} />
        </button>
      </div>
      {ends.right && (
        <button type="button" class="strip-arrow right" aria-label="Siguientes" onPointerDown={() => startRepeat(1)} onPointerUp={stopRepeat} onPointerLeave={stopRepeat}>
          <Icon name="chevronRight" size={15} />
        </button>
      )}
    </div>
  );
}
