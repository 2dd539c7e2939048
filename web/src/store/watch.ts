import { appStore } from './appStore';
import type { AppState } from './types';

/**
 * Runs `effect` now and again whenever the picked values change (compared
 * one by one by identity). Answers the stop function.
 */
export function watch<T extends readonly unknown[]>(pick: (s: AppState) => T, effect: (values: T, s: AppState) => void): () => void {
  let last = pick(appStore.getState());
  effect(last, appStore.getState());
  return appStore.subscribe((s) => {
    const next = pick(s);
    if (next.length === last.length && next.every((v, i) => Object.is(v, last[i]))) return;
    last = next;
    effect(next, s);
  });
}
