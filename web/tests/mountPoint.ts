// Each rendering test starts from the default store and a fresh element
// attached to the document.
import { render } from 'preact';
import { act } from 'preact/test-utils';
import { afterEach, beforeEach } from 'vitest';
import { appStore, initialState } from '../src/store/appStore';

/** Registers the hooks; `use` receives each test's host element. */
export function withMountPoint(use: (host: HTMLElement) => void): void {
  let host: HTMLElement;
  beforeEach(() => {
    appStore.setState(initialState());
    host = document.createElement('div');
    document.body.appendChild(host);
    use(host);
  });
  afterEach(() => {
    act(() => render(null, host));
    host.remove();
  });
}
