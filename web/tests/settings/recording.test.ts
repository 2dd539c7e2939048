// Recording a shortcut: modifiers required, Escape stops, and a combination
// the desktop already holds leaves the previous shortcut in place.
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { appStore, initialState } from '../../src/store/appStore';
import { grabShortcut, onKey, startShortcuts } from '../../src/windows/inputEffects';

const registered: string[][] = [];
let taken: string[] = [];
// How the desktop takes shortcuts: grabs them, asks the user first, or allows none.
let desk: 'grab' | 'confirm' | 'none' = 'grab';
let refuse: (text: string) => void = () => {};
vi.mock('../../src/bridge/shortcuts', () => ({
  registerShortcuts: (map: Record<string, () => void>, refused: (text: string) => void) => {
    registered.push(Object.keys(map));
    refuse = refused;
    const failed = desk === 'none' ? Object.keys(map) : Object.keys(map).filter((t) => taken.includes(t));
    return Promise.resolve({ failed, confirm: desk === 'confirm', none: desk === 'none' });
  },
}));

const st = () => appStore.getState();
const key = (init: Partial<KeyboardEvent> & { key: string; code: string }) => new KeyboardEvent('keydown', { cancelable: true, ...init });

beforeEach(() => {
  registered.length = 0;
  taken = [];
  desk = 'grab';
  appStore.setState({ ...initialState(), loaded: true, stage: 'app' });
});

describe('recording a shortcut', () => {
  it.each([
    ['Shift and K only', { key: 'K', code: 'KeyK', shiftKey: true }, 'recording', 'Ctrl+\\'],
    ['a modifier alone', { key: 'Control', code: 'ControlLeft', ctrlKey: true }, 'recording', 'Ctrl+\\'],
    ['Cmd with Shift and K', { key: 'K', code: 'KeyK', metaKey: true, shiftKey: true }, null, 'Ctrl+Shift+K'],
    ['Ctrl with Alt and 7', { key: '7', code: 'Digit7', ctrlKey: true, altKey: true }, null, 'Ctrl+Alt+7'],
    ['Escape', { key: 'Escape', code: 'Escape' }, null, 'Ctrl+\\'],
  ] as const)('%s', (_name, init, recording, stored) => {
    appStore.setState({ recording: 'collapse' });
    onKey(key(init));
    expect(st().recording).toBe(recording === 'recording' ? 'collapse' : null);
    expect(st().settings.shortcuts.collapse).toBe(stored);
  });

  it('says why a combination without Ctrl or Alt is refused', () => {
    appStore.setState({ recording: 'search' });
    onKey(key({ key: 'K', code: 'KeyK', shiftKey: true }));
    expect(st().toasts.at(-1)?.title).toBe('El atajo tiene que incluir Ctrl o Alt');
  });

  it('stores a global shortcut the desktop lets Brisel grab', async () => {
    expect(await grabShortcut('toggle', 'Ctrl+Alt+B')).toBe(true);
    expect(registered).toEqual([['Ctrl+Alt+B', 'Ctrl+Alt+N', 'Ctrl+Alt+V']]);
    expect(st().settings.shortcuts.toggle).toBe('Ctrl+Alt+B');
    expect(st().toasts.at(-1)?.title).toBe('Nuevo atajo: Ctrl + Alt + B');
  });

  it('keeps the previous shortcut, registered again, when another program holds the new one', async () => {
    taken = ['Ctrl+Alt+Q'];
    expect(await grabShortcut('quick', 'Ctrl+Alt+Q')).toBe(false);
    expect(st().settings.shortcuts.quick).toBe('Ctrl+Alt+N');
    expect(registered).toEqual([
      ['Ctrl+Alt+T', 'Ctrl+Alt+Q', 'Ctrl+Alt+V'],
      ['Ctrl+Alt+T', 'Ctrl+Alt+N', 'Ctrl+Alt+V'],
    ]);
    expect(st().toasts.at(-1)).toMatchObject({ title: 'No se pudo usar Ctrl + Alt + Q', body: 'Ya lo usa otra app. Sigue Ctrl + Alt + N.' });
  });

  it.each([
    ['asks the user first', 'confirm', 'Tu escritorio te va a pedir que confirmes los atajos; funcionan una vez que los aceptes.'],
    ['lets no program set them', 'none', 'Este escritorio no deja usar atajos globales. Abrí Brisel desde el ícono de la bandeja.'],
    ['grabs them', 'grab', null],
  ] as const)('when the desktop %s, the editor says so and the new shortcut is kept', async (_, how, note) => {
    desk = how;
    expect(await grabShortcut('toggle', 'Ctrl+Alt+B')).toBe(true);
    expect(st().settings.shortcuts.toggle).toBe('Ctrl+Alt+B');
    expect(st().shortcutNote).toBe(note);
  });

  it.each([
    ['after the set is registered', false],
    ['while the set is being registered', true],
  ])('a shortcut the desktop turns down %s is named in the editor', async (_, early) => {
    desk = 'confirm';
    const grabbing = grabShortcut('quick', 'Ctrl+Alt+Q');
    if (early) refuse('Ctrl+Alt+Q');
    await grabbing;
    if (!early) refuse('Ctrl+Alt+Q');
    expect(st().shortcutNote).toBe('Tu escritorio no aceptó el atajo Ctrl + Alt + Q. Elegí otro o aceptalo cuando te lo pida.');
  });

  it.each([
    ['another of its shortcuts', { key: 't', code: 'KeyT', ctrlKey: true, altKey: true }, 'Ctrl + Alt + T ya es el atajo de «Mostrar u ocultar Brisel». Elegí otra combinación.'],
    ['the quit key', { key: 'q', code: 'KeyQ', ctrlKey: true }, 'Ctrl + Q cierra Brisel. Elegí otra combinación.'],
  ])('refuses %s and keeps recording', (_, init, why) => {
    appStore.setState({ recording: 'quick' });
    onKey(key(init));
    expect(st().toasts.at(-1)?.title).toBe(why);
    expect(st().recording).toBe('quick');
    expect(st().settings.shortcuts.quick).toBe('Ctrl+Alt+N');
  });

  it('while recording the desktop grabs none of its keys, so pressing one reaches the editor', async () => {
    const stop = startShortcuts();
    await vi.waitFor(() => expect(registered).toEqual([['Ctrl+Alt+T', 'Ctrl+Alt+N', 'Ctrl+Alt+V']]));
    appStore.setState({ recording: 'toggle' });
    await vi.waitFor(() => expect(registered.at(-1)).toEqual([]));
    // Its own key again: recording ends, nothing changes, the set is grabbed again.
    onKey(key({ key: 't', code: 'KeyT', ctrlKey: true, altKey: true }));
    expect(st().recording).toBeNull();
    await vi.waitFor(() => expect(registered.at(-1)).toEqual(['Ctrl+Alt+T', 'Ctrl+Alt+N', 'Ctrl+Alt+V']));
    expect(registered).toHaveLength(3);
    stop();
  });
});
