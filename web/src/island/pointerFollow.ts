// Eyes that follow the pointer: one page-wide listener for every following
// mascot, at most one update per animation frame.

const following = new Set<SVGSVGElement>();
let pointer: { x: number; y: number } | null = null;
let frame = 0;

/** The pupil's shift in pixels towards a pointer (dx, dy) away from the mascot. */
export function pupilShift(look: [number, number], dx: number, dy: number): [number, number] {
  const d = Math.hypot(dx, dy) || 1;
  const k = Math.min(1, d / 400);
  return [look[0] + (dx / d) * 14 * k, look[1] + (dy / d) * 22 * k];
}

function update(): void {
  frame = 0;
  if (!pointer) return;
  for (const svg of following) {
    const box = svg.getBoundingClientRect();
    if (!box.width) continue;
    const dx = pointer.x - (box.left + box.width / 2);
    const dy = pointer.y - (box.top + box.height * 0.42);
    for (const pupil of svg.querySelectorAll<SVGGElement>('.bsl-pupil')) {
      const look = (pupil.dataset.look ?? '0 0').split(' ').map(Number) as [number, number];
      const [x, y] = pupilShift(look, dx, dy);
      pupil.style.transform = `translate(${x}px, ${y}px)`;
    }
  }
}

function onMove(e: PointerEvent): void {
  pointer = { x: e.clientX, y: e.clientY };
  if (!frame) frame = requestAnimationFrame(update);
}

/** Starts following for one mascot; answers the stop function. */
export function followPointer(svg: SVGSVGElement): () => void {
  if (!following.size) window.addEventListener('pointermove', onMove, { passive: true });
  following.add(svg);
  return () => {
    following.delete(svg);
    if (following.size) return;
    window.removeEventListener('pointermove', onMove);
    if (frame) cancelAnimationFrame(frame);
    frame = 0;
  };
}
