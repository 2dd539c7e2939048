import { render } from 'preact';
import { act } from 'preact/test-utils';
import { beforeAll, describe, expect, it, vi } from 'vitest';
import { appStore } from '../../src/store/appStore';
import * as A from '../../src/store/actions';
import { rootFor } from '../../src/windows/boot';
import type { WindowName } from '../../src/windows/windowName';
import { withMountPoint } from '../mountPoint';

let host: HTMLElement;
withMountPoint((el) => (host = el));

// Each window's view is loaded when its window boots.
const mount = async (w: WindowName) => {
  const view = await rootFor(w);
  act(() => render(view, host));
};

describe('window roots', () => {
  // Loading the views' modules the first time is slow on a busy machine; it is not what is tested.
  beforeAll(() => Promise.all((['main', 'quick', 'popup', 'toasts', 'island'] as const).map(rootFor)), 60_000);

  it.each(['quick', 'popup', 'toasts', 'island'] as const)('%s mounts its own root', async (w) => {
    await mount(w);
    expect(host.querySelector(`[data-view="${w}"]`)).not.toBeNull();
  });

  it('main shows nothing before loading', async () => {
    await mount('main');
    expect(host.innerHTML).toBe('');
  });

  it('main at a side shows the navigation and the empty detail state', async () => {
    appStore.setState({ loaded: true, stage: 'app', view: null });
    await mount('main');
    expect(host.querySelector('nav')?.getAttribute('aria-label')).toBe('Navegación de Brisel');
    expect(host.textContent).toContain('Todavía no hay listas');
    act(() => A.go('tags'));
    expect(host.textContent).toContain('Todavía no hay canales');
  });

  it('collapsed shows the rail; the top place shows the top bar with Today', async () => {
    appStore.setState({ loaded: true, stage: 'app', collapsed: true });
    await mount('main');
    expect(host.querySelector('.rail')).not.toBeNull();
    act(() => A.setSettings({ place: 'top' }));
    expect(host.querySelector('.top-bar')).not.toBeNull();
    expect(host.querySelector('.today-view .detail-title')?.textContent).toMatch(/^(Buen día|Buenas tardes|Buenas noches)/);
  });

  it('an auto-hidden panel is a strip until revealed', async () => {
    appStore.setState({ loaded: true, stage: 'app' });
    A.setSettings({ mode: 'autohide' });
    await mount('main');
    const strip = host.querySelector<HTMLButtonElement>('[aria-label="Mostrar Brisel"]')!;
    act(() => strip.click());
    expect(appStore.getState().revealed).toBe(true);
    expect(host.querySelector('nav')).not.toBeNull();
  });

  it('revealed by touching the edge, the panel goes again unless the pointer comes in', async () => {
    vi.useFakeTimers();
    try {
      appStore.setState({ loaded: true, stage: 'app', revealed: false });
      A.setSettings({ mode: 'autohide' });
      await mount('main');
      // Without pointer-event handlers in the test DOM, Preact listens under the prop's own spelling.
      const pointer = (el: Element, type: 'Enter' | 'Leave') => {
        const name = 'onpointer' + type.toLowerCase() in el ? 'pointer' + type.toLowerCase() : 'Pointer' + type;
        act(() => void el.dispatchEvent(new Event(name)));
      };
      const touchEdge = () => pointer(host.querySelector('[aria-label="Mostrar Brisel"]')!, 'Enter');

      touchEdge();
      expect(appStore.getState().revealed).toBe(true);
      act(() => void vi.advanceTimersByTime(799));
      expect(appStore.getState().revealed).toBe(true);
      act(() => void vi.advanceTimersByTime(1));
      expect(appStore.getState().revealed).toBe(false);

      touchEdge();
      act(() => void vi.advanceTimersByTime(300));
      pointer(host.querySelector('.side-panel')!, 'Enter');
      act(() => void vi.advanceTimersByTime(5_000));
      expect(appStore.getState().revealed).toBe(true);
      pointer(host.querySelector('.side-panel')!, 'Leave');
      act(() => void vi.advanceTimersByTime(800));
      expect(appStore.getState().revealed).toBe(false);
    } finally {
      vi.useRealTimers();
    }
  });
});
