// A small observable store: one state object replaced on every change, so
// subscribers and selectors can tell what changed by identity.
import { useEffect, useRef, useState } from 'preact/hooks';

export type Listener<S> = (state: S, prev: S) => void;
export type Patch<S> = Partial<S> | ((state: S) => Partial<S> | null | undefined);

export interface Store<S> {
  getState(): S;
  /** Merges the patch into the state; a patch that changes nothing notifies no one. */
  setState(patch: Patch<S>): void;
  subscribe(listener: Listener<S>): () => void;
}

export function createStore<S extends object>(initial: S): Store<S> {
  let state = initial;
  const listeners = new Set<Listener<S>>();
  return {
    getState: () => state,
    setState(patch) {
      const part = typeof patch === 'function' ? patch(state) : patch;
      if (!part) return;
      const keys = Object.keys(part) as (keyof S)[];
      if (keys.every((k) => Object.is(part[k], state[k]))) return;
      const prev = state;
      state = { ...state, ...part };
      for (const listener of [...listeners]) listener(state, prev);
    },
    subscribe(listener) {
      listeners.add(listener);
      return () => listeners.delete(listener);
    },
  };
}

/** The selected part of a store's state; the component renders again when it changes. */
export function useStore<S extends object, T>(store: Store<S>, selector: (state: S) => T): T {
  const [, rerender] = useState(0);
  const value = selector(store.getState());
  const latest = useRef({ selector, value });
  latest.current = { selector, value };
  useEffect(() => {
    const check = (state: S) => {
      if (!Object.is(latest.current.selector(state), latest.current.value)) rerender((n) => n + 1);
    };
    const unsubscribe = store.subscribe(check);
    // A change between the render and this effect had no subscriber to tell.
    check(store.getState());
    return unsubscribe;
  }, [store]);
  return value;
}
