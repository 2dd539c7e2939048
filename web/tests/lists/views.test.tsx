import { render } from 'preact';
import { act } from 'preact/test-utils';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { playTone } from '../../src/focus/tone';
import { setClock } from '../../src/lib/clock';
import { getRecord } from '../../src/model/data';
import type { Item } from '../../src/model/types';
import { appStore } from '../../src/store/appStore';
import * as A from '../../src/store/actions';
import { ClientPicker } from '../../src/views/lists/ClientPicker';
import { ListView } from '../../src/views/lists/ListView';
import { TasksView } from '../../src/views/lists/TasksView';
import { withMountPoint } from '../mountPoint';

vi.mock('../../src/focus/tone', () => ({ playTone: vi.fn() }));

const T0 = new Date(2025, 5, 11, 12).getTime();
let host: HTMLElement;
beforeEach(() => setClock(() => T0));
withMountPoint((el) => (host = el));
afterEach(() => setClock(null));

const texts = (sel: string) => [...host.querySelectorAll(sel)].map((e) => e.textContent);
const click = (el: Element | null) => act(() => void (el as HTMLElement).click());
const show = (ui: preact.ComponentChild) => act(() => void render(ui, host));

describe('ListView', () => {
  it('summary tiles stay the same under every filter', () => {
    const id = A.addList({ name: 'Plata', type: 'economia' });
    A.addItem(id, 'Sueldo', { kind: 'in', amount: 1000, done: true, status: 'done' });
    A.addItem(id, 'Luz', { kind: 'out', amount: 250 });
    A.addItem(id, 'Gas', { kind: 'out' });
    show(<ListView id={id} />);
    for (const filter of ['all', 'open', 'today', 'done']) {
      act(() => A.set({ filter }));
      expect(texts('.tile strong')).toEqual(['$ 1.000', '$ 250', '$ 750']);
    }
    act(() => A.set({ filter: 'done' }));
    expect(texts('.item-title')).toEqual(['Sueldo']);
  });

  it('an empty list invites the first item; the add row makes it', () => {
    const id = A.addList({ name: 'Reu', type: 'reuniones' });
    show(<ListView id={id} />);
    expect(host.querySelector('.empty-text')?.textContent).toBe('Agregá tu primera reunión.');
    const field = host.querySelector<HTMLInputElement>('.add-row input')!;
    expect(field.placeholder).toBe('Agregar reunión…');
    field.value = 'Daily';
    act(() => void field.dispatchEvent(new Event('input', { bubbles: true })));
    act(() => void field.form!.dispatchEvent(new Event('submit', { bubbles: true, cancelable: true })));
    expect(texts('.item-title')).toEqual(['Daily']);
  });

  it('a missing or deleted list renders nothing', () => {
    show(<ListView id="lnada123456" />);
    expect(host.innerHTML).toBe('');
    const id = A.addList({ name: 'Vieja', type: 'tareas' });
    A.addItem(id, 'Algo');
    show(<ListView id={id} />);
    expect(texts('.item-title')).toEqual(['Algo']);
    act(() => A.deleteList(id));
    expect(host.innerHTML).toBe('');
  });

  it('a routine with goal 3 completes on the third press, then hides the plus and toasts', () => {
    const id = A.addList({ name: 'Rutinas', type: 'rutinas' });
    const it = A.addItem(id, 'Agua', { goal: 3 })!;
    show(<ListView id={id} />);
    const plus = () => host.querySelector('[aria-label="Sumar 1 a Agua"]');
    expect(texts('.habit-count')).toEqual(['0/3']);
    expect(host.querySelectorAll('.pip').length).toBe(3);
    click(plus());
    click(plus());
    expect(appStore.getState().toasts).toEqual([]);
    expect(playTone).not.toHaveBeenCalled();
    click(plus());
    expect(plus()).toBeNull();
    expect(host.querySelectorAll('.pip.lit').length).toBe(3);
    expect(appStore.getState().toasts.map((t) => [t.title, t.body])).toEqual([['¡Meta cumplida!', 'Agua · racha de 1 día']]);
    expect(appStore.getState().moodFlash?.mood).toBe('festeja');
    expect(playTone).toHaveBeenCalledWith('fin');
    expect(getRecord(appStore.getState().data.items, it.id)!.log).toEqual(['2025-06-11']);
  });

  it('a click on a row opens its sheet; the status select moves it and trashing closes it with undo', () => {
    const id = A.addList({ name: 'Casa', type: 'tareas' });
    const it = A.addItem(id, 'Pintar')!;
    show(<ListView id={id} />);
    click(host.querySelector('.item-body'));
    expect(host.querySelector('[aria-label="Volver a Casa"]')).not.toBeNull();
    const status = host.querySelector<HTMLSelectElement>('select[aria-label="Estado"]')!;
    status.value = 'done';
    act(() => void status.dispatchEvent(new Event('change', { bubbles: true })));
    expect(getRecord(appStore.getState().data.items, it.id)).toMatchObject({ status: 'done', done: true });
    click(host.querySelector('[aria-label="Mover a la papelera"]'));
    expect(appStore.getState().taskOpen).toBeNull();
    const t = appStore.getState().toasts.at(-1)!;
    expect([t.title, t.body, t.actions?.[0]?.label]).toEqual(['Se movió a la papelera', 'Pintar', 'Deshacer']);
    act(() => t.actions![0]!.run());
    expect(getRecord(appStore.getState().data.items, it.id)!.deleted).toBe(false);
  });
});

describe('TasksView', () => {
  it('shows an undated task only under "Pendientes", and the empty state otherwise', () => {
    const id = A.addList({ name: 'Tareas', type: 'tareas' });
    A.addItem(id, 'Sin fecha');
    show(<TasksView />);
    expect(host.querySelector('.empty-title')?.textContent).toBe('Nada por acá');
    click([...host.querySelectorAll('.filter-chip')].find((b) => b.textContent === 'Pendientes')!);
    expect(texts('.item-title')).toEqual(['Sin fecha']);
    click(host.querySelector('.item-body'));
    expect(appStore.getState()).toMatchObject({ view: 'list:' + id, taskOpen: expect.any(String) });
  });
});

describe('ClientPicker', () => {
  function setup(client = '') {
    const id = A.addList({ name: 'Cobros', type: 'cobros' });
    const it = A.addItem(id, 'Factura', { client })!;
    const draw = () => render(<ClientPicker item={getRecord(appStore.getState().data.items, it.id) as Item} />, host);
    act(draw);
    const off = appStore.subscribe(() => act(draw));
    return { it, off, field: () => host.querySelector<HTMLInputElement>('input')! };
  }
  const type = (f: HTMLInputElement, v: string) => {
    f.value = v;
    act(() => void f.dispatchEvent(new Event('input', { bubbles: true })));
  };

  it('a two-word name with no match offers to create the contact, split in first and last name', () => {
    const { it, off, field } = setup();
    type(field(), 'Juan Carlos Paz');
    const create = [...host.querySelectorAll('.client-row')].at(-1)!;
    expect(create.textContent).toContain('Crear el contacto «Juan Carlos Paz»');
    click(create);
    const contacts = Object.values(appStore.getState().data.contacts);
    expect(contacts.map((c) => [c.first, c.last])).toEqual([['Juan Carlos', 'Paz']]);
    expect(getRecord(appStore.getState().data.items, it.id)).toMatchObject({ client: 'Juan Carlos Paz', contactId: contacts[0]!.id });
    expect(appStore.getState().toasts.at(-1)!.title).toBe('«Juan Carlos Paz» quedó en Contactos');
    off();
  });

  it('Down and Enter take a listed contact; leaving links a typed exact name', () => {
    vi.useFakeTimers();
    try {
      const { it, off, field } = setup();
      appStore.setState((s) => ({ data: { ...s.data, contacts: { c1abcdefgh: { id: 'c1abcdefgh', first: 'Ana', last: 'Gómez', company: '', email: 'ana@x.com', phone: '', desc: '', createdAt: T0, updatedAt: T0 } } } }));
      type(field(), 'gomez');
      expect(texts('.client-row strong')).toEqual(['Ana Gómez', 'Crear el contacto «gomez»']);
      expect(host.querySelector('.client-row u')?.textContent).toBe('Gómez');
      const key = (k: string) => act(() => void field().dispatchEvent(new KeyboardEvent('keydown', { key: k, bubbles: true })));
      key('ArrowDown');
      key('ArrowDown');
      expect(host.querySelector('.client-row.on strong')?.textContent).toBe('Ana Gómez');
      key('Enter');
      expect(getRecord(appStore.getState().data.items, it.id)).toMatchObject({ client: 'Ana Gómez', contactId: 'c1abcdefgh' });
      type(field(), 'ana gomez');
      expect(getRecord(appStore.getState().data.items, it.id)!.contactId).toBeUndefined();
      act(() => void field().dispatchEvent(new FocusEvent('blur')));
      act(() => void vi.advanceTimersByTime(200));
      expect(getRecord(appStore.getState().data.items, it.id)!.contactId).toBe('c1abcdefgh');
      off();
    } finally {
      vi.useRealTimers();
    }
  });
});
