// A text shown in a field of fixed width (a placeholder) is shortened after a
// whole word, with "…", rather than cut by the field in the middle of a word.
import { useLayoutEffect, useState, type MutableRef } from 'preact/hooks';

/** `text` when it fits `width`; else its longest run of whole words that fits, followed by "…". */
export function fitWords(text: string, width: number, measure: (s: string) => number): string {
  if (measure(text) <= width) return text;
  const words = text.split(' ');
  for (let n = words.length - 1; n > 1; n--) {
    const cut = words.slice(0, n).join(' ') + '…';
    if (measure(cut) <= width) return cut;
  }
  return words[0] + '…';
}

let canvas: HTMLCanvasElement | null = null;

/** `text` fitted to the inner width of the input `field`, again whenever the field changes size. */
export function useFittedText(field: MutableRef<HTMLInputElement | null>, text: string): string {
  const [width, setWidth] = useState(0);
  useLayoutEffect(() => {
    const el = field.current;
    if (!el || typeof ResizeObserver === 'undefined') return;
    const observer = new ResizeObserver(() => setWidth(el.clientWidth));
    observer.observe(el);
    return () => observer.disconnect();
  }, [field]);
  const el = field.current;
  const ctx = width > 0 && el ? (canvas ??= document.createElement('canvas')).getContext('2d') : null;
  if (!ctx || !el) return text;
  const style = getComputedStyle(el);
  ctx.font = style.font;
  const room = width - parseFloat(style.paddingLeft || '0') - parseFloat(style.paddingRight || '0');
  return fitWords(text, room, (s) => ctx.measureText(s).width);
}
