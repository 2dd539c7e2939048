// The ask bar and quick capture hand orders to whatever runs them in this
// window; until something does, the ask bar keeps the text.

export type OrderRunner = (text: string, source: 'bar' | 'quick') => Promise<{ ok: boolean; word?: string }>;

let runner: OrderRunner | null = null;

export function setOrderRunner(run: OrderRunner | null): void {
  runner = run;
}

export function orderRunner(): OrderRunner | null {
  return runner;
}
