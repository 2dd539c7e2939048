import { render } from 'preact';
import { act } from 'preact/test-utils';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import type { CaptureEntry, QuickOpen } from '../../src/views/quick/quickTypes';
import { withMountPoint } from '../mountPoint';

const bridge = vi.hoisted(() => ({
  handlers: new Map<string, (payload: unknown) => void>(),
  emitted: [] as [string, unknown][],
  hides: 0,
}));
vi.mock('../../src/bridge/commands', async (importOriginal) => ({
  ...(await importOriginal<object>()),
  listen: async (event: string, handler: (payload: unknown) => void) => {
    bridge.handlers.set(event, handler);
    return () => bridge.handlers.delete(event);
  },
  emit: async (event: string, payload: unknown) => void bridge.emitted.push([event, payload]),
}));
vi.mock('../../src/bridge/native', async (importOriginal) => ({
  ...(await importOriginal<object>()),
  hideQuickWindow: async () => void bridge.hides++,
}));

const { QuickCapture } = await import('../../src/views/quick/QuickCapture');
const { QuickOverlay } = await import('../../src/windows/QuickOverlay');
const { overlayStore } = await import('../../src/windows/overlay');
const { addList } = await import('../../src/store/actions');
const { appStore } = await import('../../src/store/appStore');

let host: HTMLElement;
withMountPoint((el) => (host = el));
beforeEach(() => {
  bridge.handlers.clear();
  bridge.emitted.length = 0;
  bridge.hides = 0;
});

const settle = () => act(() => new Promise((r) => setTimeout(r, 40)));
const field = () => host.querySelector<HTMLInputElement>('.quick-field')!;
const select = () => host.querySelector<HTMLSelectElement>('select[aria-label="Lista"]');
const LISTS = [
  { id: 'l1', name: 'Casa' },
  { id: 'l2', name: 'Trabajo' },
];

async function openWindow(payload: QuickOpen) {
  act(() => render(<QuickCapture />, host));
  await settle();
  act(() => bridge.handlers.get('quick-open')!(payload));
  await settle();
}

function type(text: string) {
  act(() => {
    field().value = text;
    field().dispatchEvent(new Event('input', { bubbles: true }));
  });
}

function press(key: string) {
  act(() => void field().dispatchEvent(new KeyboardEvent('keydown', { key, bubbles: true })));
}

describe('quick capture window', () => {
  it('with no lists offered it opens as a note, focused, in the colour mode it was sent', async () => {
    await openWindow({ lists: [], listId: null, shortcut: 'Ctrl+Alt+Q', dark: true });
    expect(field().placeholder).toBe('Escribí una nota rápida');
    expect(select()).toBeNull();
    expect(document.activeElement).toBe(field());
    expect(document.documentElement.dataset.mode).toBe('dark');
    expect(host.textContent).toContain('Se abre con Ctrl + Alt + Q desde cualquier app');
  });

  it('with lists it opens as a task in the payload list, whatever mode it was left in, and Enter sends and hides', async () => {
    await openWindow({ lists: LISTS, listId: 'l1', shortcut: 'Ctrl+Alt+N', dark: false });
    act(() => [...host.querySelectorAll<HTMLButtonElement>('.seg')].find((b) => b.textContent === 'Nota')!.click());
    type('a medias');
    act(() => bridge.handlers.get('quick-open')!({ lists: LISTS, listId: 'l2', shortcut: 'Ctrl+Alt+N', dark: false }));
    expect(field().placeholder).toBe('¿Qué tenés que hacer?');
    expect(field().value).toBe('');
    expect(select()!.value).toBe('l2');

    type('  Comprar yerba  ');
    press('Enter');
    await settle();
    expect(bridge.emitted).toEqual([['quick-capture', { kind: 'task', text: 'Comprar yerba', listId: 'l2' }]]);
    expect(bridge.hides).toBe(1);
    expect(field().value).toBe('');
  });

  it('Enter on spaces sends nothing and keeps the window; Escape sends nothing and hides', async () => {
    await openWindow({ lists: LISTS, listId: 'l1', shortcut: 'Ctrl+Alt+N', dark: false });
    type('   ');
    press('Enter');
    await settle();
    expect(bridge.emitted).toEqual([]);
    expect(bridge.hides).toBe(0);

    type('No lo quiero');
    press('Escape');
    await settle();
    expect(bridge.emitted).toEqual([]);
    expect(bridge.hides).toBe(1);
    expect(field().value).toBe('');
  });
});

describe('quick capture overlay', () => {
  it('hands the capture, with the list chosen in the drop-down, to the main side instead of the window', async () => {
    const done = vi.fn<(entry: CaptureEntry | null) => void>();
    act(() => render(<QuickCapture initial={{ lists: LISTS, listId: 'l1', shortcut: 'Ctrl+Alt+N', dark: false }} onDone={done} />, host));
    expect(document.activeElement).toBe(field());
    act(() => {
      select()!.value = 'l2';
      select()!.dispatchEvent(new Event('change', { bubbles: true }));
    });
    type('Llamar al plomero');
    press('Enter');
    press('Escape');
    expect(done.mock.calls).toEqual([[{ kind: 'task', text: 'Llamar al plomero', listId: 'l2' }], [null]]);
    await settle();
    expect(bridge.emitted).toEqual([]);
    expect(bridge.hides).toBe(0);
  });
});

describe('quick capture over the panel', () => {
  it('files the task in the list chosen and closes', () => {
    const home = addList({ name: 'Casa', type: 'tareas' });
    const work = addList({ name: 'Trabajo', type: 'trabajos' });
    const lists = [{ id: home, name: 'Casa' }, { id: work, name: 'Trabajo' }];
    overlayStore.setState({ quick: { lists, listId: work, shortcut: 'Ctrl+Alt+N', dark: false } });
    act(() => render(<QuickOverlay />, host));
    type('Mandar la factura');
    press('Enter');
    const items = Object.values(appStore.getState().data.items);
    expect(items.map((i) => [i.title, i.listId])).toEqual([['Mandar la factura', work]]);
    expect(overlayStore.getState().quick).toBeNull();
    expect(host.querySelector('.quick-capture')).toBeNull();
  });
});
