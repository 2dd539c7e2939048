import { render } from 'preact';
import { act } from 'preact/test-utils';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { setClock } from '../../src/lib/clock';
import { appStore } from '../../src/store/appStore';
import { CalendarAddPopover } from '../../src/views/calendar/CalendarAddPopover';
import { addTimerText } from '../../src/views/focus/TimersTool';
import { typedTime } from '../../src/ui/TimeField';
import { withMountPoint } from '../mountPoint';

let host: HTMLElement;
withMountPoint((h) => (host = h));
beforeEach(() => setClock(() => new Date(2026, 11, 15, 10, 30).getTime()));
afterEach(() => setClock(null));

const state = () => appStore.getState();

function open(time: string, kind?: string): HTMLInputElement {
  let closed = false;
  act(() => void render(<CalendarAddPopover at={{ day: '2026-12-16', time, x: 10, y: 10, ay: 10 }} onClose={() => (closed = true)} />, host));
  if (kind) act(() => host.querySelectorAll<HTMLButtonElement>('[aria-label="Qué es"] button').forEach((b) => b.textContent === kind && b.click()));
  const field = host.querySelector('input')!;
  field.value = 'Llamar al banco';
  act(() => void field.dispatchEvent(new Event('input', { bubbles: true })));
  act(() => void field.dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter', bubbles: true })));
  expect(closed).toBe(true);
  return field;
}

describe('adding from the calendar', () => {
  it('from an hour row makes a reminder at that hour, warned 10 min before, in a list made for it', () => {
    open('10:00');
    const [item] = Object.values(state().data.items);
    const list = state().data.lists[item!.listId]!;
    expect([item!.title, item!.due, item!.time, item!.remind, list.name, list.type]).toEqual(['Llamar al banco', '2026-12-16', '10:00', '10 min antes', 'Recordatorios', 'recordatorios']);
    expect(state().toasts.map((t) => [t.title, t.body])).toEqual([['Creé la lista «Recordatorios»', 'Ahí va a quedar lo que agregues de este tipo.']]);
  });

  it('a "Tarea" with a time has no warning; a "Nota" carries the day', () => {
    open('10:00', 'Tarea');
    open('', 'Nota');
    const [item] = Object.values(state().data.items);
    expect([item!.time, item!.remind]).toEqual(['10:00', 'none']);
    const [note] = Object.values(state().data.notes);
    expect([note!.title, note!.day]).toEqual(['Llamar al banco', '2026-12-16']);
  });
});

describe('the time field', () => {
  it.each([
    ['1530', '15:30', '15:30'],
    ['930', '09:30', '09:30'],
    ['15:30', '15:30', '15:30'],
    ['9.05', '09:05', '09:05'],
    ['153', null, '01:53'],
    ['15', null, '15:00'],
    ['9', null, '09:00'],
    ['2400', null, null],
    ['1575', null, null],
    ['hola', null, null],
  ])('%s gives %s while typing and %s once left', (text, typing, left) => {
    expect(typedTime(text, false)).toBe(typing);
    expect(typedTime(text)).toBe(left);
  });

  it('"1530" typed into the popover\'s hour gives 15:30', () => {
    act(() => void render(<CalendarAddPopover at={{ day: '2026-12-16', time: '', x: 10, y: 10, ay: 10 }} onClose={() => {}} />, host));
    const hour = host.querySelector<HTMLInputElement>('input[aria-label="Hora"]')!;
    for (const typed of ['1', '15', '153', '1530']) {
      hour.value = typed;
      act(() => void hour.dispatchEvent(new Event('input', { bubbles: true })));
    }
    expect(hour.value).toBe('15:30');
    const title = host.querySelector<HTMLInputElement>('input[aria-label="Qué querés agregar"]')!;
    title.value = 'Turno';
    act(() => void title.dispatchEvent(new Event('input', { bubbles: true })));
    act(() => void title.dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter', bubbles: true })));
    expect(Object.values(state().data.items).map((i) => i.time)).toEqual(['15:30']);
  });
});

describe('timer text', () => {
  it('adds a named timer, or asks for a name and minutes', () => {
    expect(addTimerText('Fideos 8 min')).toBe(true);
    expect(state().timers.map((t) => [t.name, t.total])).toEqual([['Fideos', 8 * 60_000]]);
    expect(addTimerText('Fideos')).toBe(false);
    expect(state().toasts.at(-1)!.title).toBe('Poné un nombre y los minutos');
  });
});
