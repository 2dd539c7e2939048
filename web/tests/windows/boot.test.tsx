import { render } from 'preact';
import { act } from 'preact/test-utils';
import { describe, expect, it } from 'vitest';
import { appStore } from '../../src/store/appStore';
import * as A from '../../src/store/actions';
import { rootFor } from '../../src/windows/boot';
import type { WindowName } from '../../src/windows/windowName';
import { withMountPoint } from '../mountPoint';

let host: HTMLElement;
withMountPoint((el) => (host = el));

const mount = (w: WindowName) => act(() => render(rootFor(w), host));

describe('window roots', () => {
  it.each(['quick', 'popup', 'toasts', 'island'] as const)('%s mounts its own root', (w) => {
    mount(w);
    expect(host.querySelector(`[data-view="${w}"]`)).not.toBeNull();
  });

  it('main shows nothing before loading', () => {
    mount('main');
    expect(host.innerHTML).toBe('');
  });

  it('main at a side shows the navigation and the empty detail state', () => {
    appStore.setState({ loaded: true, stage: 'app', view: null });
    mount('main');
    expect(host.querySelector('nav')?.getAttribute('aria-label')).toBe('Navegación de Brisel');
    expect(host.textContent).toContain('Todavía no hay listas');
    act(() => A.go('tags'));
    expect(host.textContent).toContain('Todavía no hay canales');
  });

  it('collapsed shows the rail; the top place shows the top bar with Today', () => {
    appStore.setState({ loaded: true, stage: 'app', collapsed: true });
    mount('main');
    expect(host.querySelector('.rail')).not.toBeNull();
    act(() => A.setSettings({ place: 'top' }));
    expect(host.querySelector('.top-bar')).not.toBeNull();
    expect(host.querySelector('.today-view .detail-title')?.textContent).toMatch(/^(Buen día|Buenas tardes|Buenas noches)/);
  });

  it('an auto-hidden panel is a strip until revealed', () => {
    appStore.setState({ loaded: true, stage: 'app' });
    A.setSettings({ mode: 'autohide' });
    mount('main');
    const strip = host.querySelector<HTMLButtonElement>('[aria-label="Mostrar Brisel"]')!;
    act(() => strip.click());
    expect(appStore.getState().revealed).toBe(true);
    expect(host.querySelector('nav')).not.toBeNull();
  });
});
