// The mascot blinks every 4.6 s, each mascot from its own random start: a
// timer shuts the eyes for a moment and opens them again, so a blink is two
// repaints, nothing is animated between blinks, and a hidden page skips them.
// A still mascot ("Personaje animado" off, or the system asks for reduced
// motion) does not blink; the question is asked at each blink, so turning the
// setting back on needs no restart.

export const BLINK_EVERY_MS = 4600;
export const BLINK_SHUT_MS = 140;

const REDUCED_MOTION = '(prefers-reduced-motion: reduce)';

/** Whether this mascot's animations are stopped. */
export function mascotStill(svg: Element): boolean {
  if (svg.closest("[data-still='true']")) return true;
  return typeof matchMedia === 'function' && matchMedia(REDUCED_MOTION).matches;
}

/** Starts the blinking of one mascot; answers the stop function. */
export function startBlinking(svg: SVGSVGElement): () => void {
  let open: ReturnType<typeof setTimeout> | null = null;
  const blink = () => {
    if (document.hidden || mascotStill(svg)) return;
    svg.classList.add('bsl-shut');
    open = setTimeout(() => svg.classList.remove('bsl-shut'), BLINK_SHUT_MS);
  };
  let every: ReturnType<typeof setInterval> | null = null;
  const first = setTimeout(() => {
    blink();
    every = setInterval(blink, BLINK_EVERY_MS);
  }, Math.random() * 3000);
  return () => {
    clearTimeout(first);
    if (every !== null) clearInterval(every);
    if (open !== null) clearTimeout(open);
    svg.classList.remove('bsl-shut');
  };
}
