import { render } from 'preact';
import { act } from 'preact/test-utils';
import { afterEach, expect, it, vi } from 'vitest';
import { addNotif } from '../../src/notify/notices';
import { appStore } from '../../src/store/appStore';
import { NoticesPopover } from '../../src/views/NoticesPopover';
import { withMountPoint } from '../mountPoint';
import { at, fresh, item, state } from './fixture';

let host: HTMLElement;
withMountPoint((el) => (host = el));
afterEach(() => vi.useRealTimers());

const NOW = at(2026, 3, 10, 15, 0);
const texts = (sel: string) => [...host.querySelectorAll(sel)].map((n) => n.textContent);
const button = (text: string) => [...host.querySelectorAll('button')].find((b) => b.textContent?.includes(text) || b.title === text)!;
const click = (el: Element) => act(() => void (el as HTMLElement).click());

function open(): void {
  act(() => appStore.setState({ pop: { type: 'notifs', x: 0, y: 0, ay: 0 } }));
}

function show(): void {
  act(() => render(<div class="panel"><NoticesPopover /></div>, host));
  open();
}

it('lists the notices with their actions; a row action runs and closes the menu, a press outside closes it', () => {
  const { tasks } = fresh(NOW);
  const task = item(tasks, 'Llamar', {});
  addNotif({ id: 'rem:a', kind: 'reminder', title: 'Recordatorio: Llamar', body: 'Hoy a las 15:00', ref: task.id, at: NOW - 5 * 60_000 });
  addNotif({ kind: 'info', title: '<b>Hola</b>' });
  show();
  expect(texts('.notice-text strong')).toEqual(['<b>Hola</b>', 'Recordatorio: Llamar']);
  expect(texts('.notice-text small')).toEqual(['Recién', 'Hace 5 min · Hoy a las 15:00']);
  expect(texts('.notices-head button')).toEqual(['Marcar todo como leído', '', 'Limpiar la lista']);

  click(button('Hecho'));
  expect(state().data.items[task.id]!.done).toBe(true);
  expect(state().pop).toBeNull();

  open();
  click(button('Limpiar la lista'));
  expect(texts('.notices-empty')).toEqual(['No tenés notificaciones nuevas.']);
  act(() => void document.body.dispatchEvent(new Event('pointerdown', { bubbles: true })));
  expect(state().pop).toBeNull();
});

it('offers the quiet choices and, while quiet holds, says until when with a way to end it', () => {
  fresh(NOW);
  show();
  click(button('No molestar'));
  expect([...host.querySelectorAll('.quiet-option')].map((b) => [...b.children].map((c) => c.textContent))).toEqual([
    ['Por 1 hora', 'hasta las 16:00'],
    ['Por 3 horas', 'hasta las 18:00'],
    ['Hasta mañana', 'a las 8:00'],
    ['Horario de todos los días…'],
  ]);
  click(button('Por 1 hora'));
  expect(state().settings.quietUntil).toBe(NOW + 3_600_000);
  open();
  expect(texts('.quiet-bar span')).toEqual(['No molestar hasta las 16:00']);
  click(button('Terminar'));
  expect(state().settings.quietUntil).toBe(0);
  expect(host.querySelector('.quiet-bar')).toBeNull();
});
