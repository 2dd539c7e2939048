// The parts of a window that show something, told to the shell. A window
// larger than what it draws (room for shadows, a margin around a card) is
// transparent elsewhere; where no compositing manager runs, the shell shows
// only these parts, so that transparent rest does not cover what lies beneath.
import { setVisibleParts, type VisiblePart } from '../bridge/native';

const CORNERS = ['borderTopLeftRadius', 'borderTopRightRadius', 'borderBottomRightRadius', 'borderBottomLeftRadius'] as const;

/**
 * The element's box as laid out, in the window's pixels, with its largest
 * corner radius. Transforms are left out, so a part that is still entering
 * (an animation moving or scaling it) is shaped where it comes to rest.
 */
export function layoutPart(el: HTMLElement): VisiblePart {
  let left = 0;
  let top = 0;
  for (let e: HTMLElement | null = el; e; e = e.offsetParent as HTMLElement | null) {
    left += e.offsetLeft;
    top += e.offsetTop;
  }
  const [width, height] = [el.offsetWidth, el.offsetHeight];
  const style = getComputedStyle(el);
  const radius = Math.max(0, ...CORNERS.map((k) => (style[k].endsWith('%') ? Math.min(width, height) / 2 : parseFloat(style[k]) || 0)));
  return [left, top, width, height, radius];
}

let sent = '';

/** Tells the shell the parts of this window that `selector` finds, as laid out now, if they changed. */
export function sendVisibleParts(selector: string): void {
  const parts = [...document.querySelectorAll<HTMLElement>(selector)].map(layoutPart).filter((p) => p[2] > 0 && p[3] > 0);
  const text = JSON.stringify(parts);
  if (text === sent) return;
  sent = text;
  void setVisibleParts(parts).catch(() => {});
}

/**
 * Sends the parts now and whenever the page's elements change, resize or the
 * window does; answers the stop function. A window about to be shown sends
 * them itself first (`sendVisibleParts`): a hidden page gets no resize reports.
 */
export function followVisibleParts(selector: string): () => void {
  const send = () => sendVisibleParts(selector);
  const sizes = typeof ResizeObserver === 'undefined' ? null : new ResizeObserver(send);
  const watch = () => {
    sizes?.disconnect();
    document.querySelectorAll(selector).forEach((el) => sizes?.observe(el));
    send();
  };
  // The mascot's blink and its eyes following the pointer change nothing of a part's box.
  const inMascot = (node: Node) => !!(node instanceof Element ? node : node.parentElement)?.closest('svg.bsl');
  const changes = new MutationObserver((records) => {
    if (records.some((r) => !inMascot(r.target))) watch();
  });
  changes.observe(document.body, { childList: true, subtree: true, attributes: true, attributeFilter: ['class', 'style'] });
  window.addEventListener('resize', send);
  watch();
  return () => {
    changes.disconnect();
    sizes?.disconnect();
    window.removeEventListener('resize', send);
  };
}
