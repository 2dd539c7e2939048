import { render } from 'preact';
import { act } from 'preact/test-utils';
import { describe, expect, it, vi } from 'vitest';
import { createStore, useStore } from '../../src/store/createStore';

describe('createStore', () => {
  it('notifies with the new and the previous state, and not for a patch that changes nothing', () => {
    const store = createStore({ a: 1, b: { x: 1 } });
    const seen = vi.fn();
    const off = store.subscribe(seen);
    const b = store.getState().b;
    store.setState({ a: 1, b });
    store.setState((s) => ({ a: s.a + 1 }));
    off();
    store.setState({ a: 9 });
    expect(seen).toHaveBeenCalledTimes(1);
    expect(seen).toHaveBeenCalledWith({ a: 2, b }, { a: 1, b });
  });

  it('useStore renders again only when the selected part changes', () => {
    const store = createStore({ count: 0, other: 0 });
    let renders = 0;
    function Count() {
      renders++;
      return <span>{useStore(store, (s) => s.count)}</span>;
    }
    const root = document.createElement('div');
    act(() => render(<Count />, root));
    act(() => store.setState({ other: 1 }));
    expect([root.textContent, renders]).toEqual(['0', 1]);
    act(() => store.setState({ count: 5 }));
    expect([root.textContent, renders]).toEqual(['5', 2]);
    act(() => render(null, root));
  });
});

describe('useStore subscription', () => {
  it('shows a change made between the first render and the subscription', async () => {
    const store = createStore({ n: 1 });
    const Show = () => <p>{useStore(store, (s) => s.n)}</p>;
    const root = document.createElement('div');
    render(<Show />, root);
    store.setState({ n: 2 }); // before the component's effect has run
    // The effect runs on a later tick; a missed change would stay at 1 for good.
    await vi.waitFor(() => expect(root.textContent).toBe('2'));
  });
});
