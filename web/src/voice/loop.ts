// A repeating step for the sound meters. Timers, not animation frames: a
// hidden window gets no animation frames, and the voice shortcut listens
// while the panel may be hidden.
const STEP_MS = 30;

/** Calls `step` about every 30 ms until it answers false or the answered function is called. */
export function repeat(step: () => boolean | void): () => void {
  let timer: ReturnType<typeof setTimeout> | null = null;
  const tick = () => {
    timer = null;
    if (step() === false) return;
    timer = setTimeout(tick, STEP_MS);
  };
  timer = setTimeout(tick, STEP_MS);
  return () => {
    if (timer !== null) clearTimeout(timer);
    timer = null;
  };
}

/** The distance from silence (128) of the loudest byte of a time-domain window. */
export function peakOf(bytes: Uint8Array): number {
  let peak = 0;
  for (const b of bytes) peak = Math.max(peak, Math.abs(b - 128));
  return peak;
}
