import { render } from 'preact';
import { act } from 'preact/test-utils';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { SUGGESTED } from '../../src/model/constants';
import { emptyData } from '../../src/model/data';
import * as A from '../../src/store/actions';
import { appStore } from '../../src/store/appStore';
import { activeLists } from '../../src/store/selectors';
import type { ListType } from '../../src/model/types';
import { NO_CLIENT_IN_BROWSER, NO_CLIENT_IN_HOST, continueWithGoogle, offersGoogle, offersLocalUse, type SignInFlow } from '../../src/views/onboarding/onboarding';
import { OnboardingView } from '../../src/views/onboarding/OnboardingView';
import { CloudsPage } from '../../src/views/settings/pages/CloudsPage';
import { LogoutDialog } from '../../src/modals/LogoutDialog';
import { withMountPoint } from '../mountPoint';

let host: HTMLElement;
withMountPoint((el) => (host = el));
afterEach(() => vi.unstubAllEnvs());

const mount = () => act(() => render(<OnboardingView />, host));
const button = (text: string) =>
  [...host.querySelectorAll('button')].find((b) => b.textContent?.trim() === text) ?? null;
const click = (text: string) => {
  const b = button(text);
  if (!b) throw new Error(`no button "${text}" in: ${host.textContent}`);
  act(() => b.click());
};
const primary = () => host.querySelector('.wizard-next')!.textContent;
const only = (...types: ListType[]) => Object.fromEntries(SUGGESTED.map((t) => [t, types.includes(t)]));

describe('welcome', () => {
  it('local use starts the set-up without an account, on this computer only', () => {
    appStore.setState({ loaded: true, sync: 'ok' });
    mount();
    click('Usar sin cuenta (solo este equipo)');
    const s = appStore.getState();
    expect(s).toMatchObject({ localOnly: true, account: { name: '', email: '' }, stage: 'setup', setupStep: 0, returning: false, sync: 'local' });
    expect(host.textContent).toContain('Paso 1 de 4');
  });

  it('local use with lists already there repeats the set-up without the list step', () => {
    appStore.setState({ loaded: true });
    A.addList({ name: 'Casa', type: 'tareas' });
    mount();
    click('Usar sin cuenta (solo este equipo)');
    expect(appStore.getState().returning).toBe(true);
    expect(host.textContent).toContain('Paso 1 de 3');
  });

  it('without a Google client only local use is offered; a sign-in asked for all the same says why', async () => {
    mount();
    expect(button('Continuar con Google')).toBeNull();
    expect(host.textContent).not.toContain('cuenta de Google');
    expect(button('Usar sin cuenta (solo este equipo)')!.classList.contains('primary')).toBe(true);
    await continueWithGoogle(undefined, false);
    expect(appStore.getState()).toMatchObject({ stage: 'welcome', authError: NO_CLIENT_IN_BROWSER });
    await continueWithGoogle(undefined, true);
    expect(appStore.getState()).toMatchObject({ stage: 'welcome', authPhase: 'idle', authError: NO_CLIENT_IN_HOST });
  });

  it.each([
    [true, true],
    [false, false],
  ])('with a Google client, in the desktop host %s: "Continuar con Google" offered %s', (inHost, offered) => {
    vi.stubEnv('VITE_GOOGLE_CLIENT_ID', 'client-id');
    expect(offersGoogle(inHost)).toBe(offered);
    expect(offersLocalUse(null, inHost)).toBe(!offered);
  });
});

describe('a build without a Google client', () => {
  it('invites no Google sign-in elsewhere either: the clouds page, going back to the welcome', () => {
    appStore.setState({ loaded: true, stage: 'app', localOnly: true, account: { name: '', email: '' } });
    act(() => render(<CloudsPage />, host));
    const clouds = host.textContent;
    act(() => render(<LogoutDialog m={{ type: 'logout' }} />, host));
    const leaving = host.textContent;
    expect(clouds).toContain('Google DriveSin conectar');
    expect(leaving).toContain('Tus notas y listas siguen guardadas en este equipo.');
    for (const text of [clouds, leaving]) expect(text).not.toMatch(/sesión con Google/);
  });
});

describe('sign-in', () => {
  const flow = (signIn: SignInFlow['signIn'], data: unknown = null): SignInFlow => ({
    signIn,
    cancel: vi.fn(),
    forgetSyncFile: vi.fn(),
    readRemoteData: vi.fn(async () => data as never),
  });

  it('a failed sign-in comes back to the welcome with its reason and the local-use button', async () => {
    vi.stubEnv('VITE_GOOGLE_CLIENT_ID', 'client-id');
    mount();
    await act(() => continueWithGoogle(flow(() => Promise.reject(new Error('Inicio de sesión cancelado.'))), true));
    expect(appStore.getState()).toMatchObject({ stage: 'welcome', authPhase: 'idle' });
    expect(host.querySelector('[role="alert"]')!.textContent).toBe('Inicio de sesión cancelado.');
    expect(button('Usar sin cuenta (solo este equipo)')).not.toBeNull();
  });

  it('data found in Drive is counted, merged into this computer and opens the app', async () => {
    vi.stubEnv('VITE_GOOGLE_CLIENT_ID', 'client-id');
    const found = emptyData();
    found.lists.l1 = { id: 'l1', name: 'Casa', type: 'tareas', icon: 'listTodo', color: 'violeta', folderId: null, order: 0, updatedAt: 5 };
    found.items.i1 = { id: 'i1', listId: 'l1', title: 'Pan', updatedAt: 5 } as never;
    found.items.i2 = { id: 'i2', listId: 'l1', title: 'Vino', updatedAt: 5, deleted: true } as never;
    const f = flow(async () => ({ name: 'Ana María López', email: 'ana@example.com' }), found);
    mount();
    await act(() => continueWithGoogle(f, true));
    expect(f.forgetSyncFile).toHaveBeenCalledOnce();
    expect(appStore.getState()).toMatchObject({ stage: 'auth', authPhase: 'done', localOnly: false });
    expect(host.textContent).toContain('¡Hola de nuevo, Ana!');
    expect(host.textContent).toContain('Encontramos tus datos: 1 listas, 0 notas y 1 elementos. Ya están en este equipo');
    click('Abrir Brisel');
    const s = appStore.getState();
    expect(s).toMatchObject({ stage: 'app', view: 'today', remoteFound: null });
    expect(activeLists(s.data).map((l) => l.name)).toEqual(['Casa']);
  });
});

describe('set-up', () => {
  const start = (returning: boolean, suggest = appStore.getState().suggest) => {
    appStore.setState({ loaded: true, stage: 'setup', setupStep: 0, returning, suggest });
    mount();
  };

  it.each([
    [only('tareas', 'cobros'), 'Crear 2 listas y empezar'],
    [only('rutinas'), 'Crear 1 lista y empezar'],
    [only(), 'Empezar sin listas'],
  ])('a new user goes through four steps; the last button reads "%s"', (suggest, label) => {
    start(false, suggest);
    for (let step = 1; step <= 3; step++) {
      expect(host.textContent).toContain(`Paso ${step} de 4`);
      expect(primary()).toBe('Siguiente');
      click('Siguiente');
    }
    expect(host.textContent).toContain('Paso 4 de 4');
    expect(host.textContent).toContain('Creá tus primeras listas');
    expect(primary()).toBe(label);
  });

  it('marking on the list step changes the count, and finishing makes those lists and opens Today', () => {
    start(false, only('tareas', 'cobros'));
    act(() => appStore.setState({ setupStep: 3 }));
    act(() => host.querySelector<HTMLButtonElement>('[data-type="cobros"]')!.click());
    expect(primary()).toBe('Crear 1 lista y empezar');
    act(() => host.querySelector<HTMLButtonElement>('[data-type="reuniones"]')!.click());
    expect(primary()).toBe('Crear 2 listas y empezar');
    click('Crear 2 listas y empezar');
    const s = appStore.getState();
    expect(activeLists(s.data).map((l) => l.type)).toEqual(['tareas', 'reuniones']);
    expect(s).toMatchObject({ stage: 'app', view: 'today', returning: false, collapsed: false, hidden: false });
    expect(s.toasts.map((t) => [t.title, t.body])).toEqual([
      ['¡Listo! Brisel ya está en tu pantalla', 'Usá el atajo de teclado para mostrarlo u ocultarlo cuando quieras.'],
    ]);
  });

  it('a returning user has three steps and ends with "Empezar a usar Brisel" without making lists', () => {
    start(true);
    click('Siguiente');
    click('Siguiente');
    expect(host.textContent).toContain('Paso 3 de 3');
    expect(button('Atrás')).not.toBeNull();
    click('Empezar a usar Brisel');
    expect(activeLists(appStore.getState().data)).toEqual([]);
    expect(appStore.getState()).toMatchObject({ stage: 'app', view: 'today', returning: false });
  });

  it('"Atrás" goes one step back and is not on the first step', () => {
    start(false);
    expect(button('Atrás')).toBeNull();
    click('Siguiente');
    click('Atrás');
    expect(host.textContent).toContain('Paso 1 de 4');
  });
});
