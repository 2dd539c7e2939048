// Every read of the wall clock in the page goes through here, so tests can
// fix the time (or use fake timers, which this follows as well).

let source: () => number = () => Date.now();

/** Milliseconds since the epoch. */
export function now(): number {
  return source();
}

/** The current moment as a Date. */
export function nowDate(): Date {
  return new Date(source());
}

/** Replaces the clock (tests); `null` goes back to the system clock. */
export function setClock(fn: (() => number) | null): void {
  source = fn ?? (() => Date.now());
}
