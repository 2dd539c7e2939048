import { describe, expect, it } from 'vitest';
import { bothOutcomes, splitOrders } from '../../src/assistant/twoOrders';

const now = new Date(2026, 2, 11, 10, 30);
const lists = [
  { id: 'l1', name: 'Compras' },
  { id: 'l2', name: 'Trabajo' },
];
const split = (text: string) => splitOrders(text, { lists, now });

describe('splitOrders', () => {
  it.each([
    // An "y" inside one order splits nothing.
    ['anotá pan y leche', null],
    ['tengo que ir al banco y pagar la luz', null],
    ['recordame a las 10 y 5 llamar a Ana', null],
    ['no molestar por 1 hora y media', null],
    ['compartí la lista de compras con Ana y con Juan', null],
    // A later half that reads as an order after one that does not: handed on whole.
    ['recordame y anotá leche', 'unclear'],
    ['comprá pan y anotá leche', 'unclear'],
    // A long paste is one order, however many "y" it holds.
    ['anotá ' + 'pan y '.repeat(400) + 'agregá leche', null],
  ])('%s → %s', (text, expected) => expect(split(text)).toBe(expected));

  it.each<[string, unknown[]]>([
    [
      'abrí compras y agregá leche',
      [{ kind: 'view', view: 'list:l1', label: 'Compras' }, { kind: 'task', title: 'Leche', due: null, time: '', list: 'l1' }],
    ],
    [
      'Brisel, anotá pan y leche y recordame mañana llamar a Ana',
      [
        { kind: 'task', title: 'Pan y leche', due: null, time: '' },
        { kind: 'reminder', title: 'Llamar a Ana', due: '2026-03-12', time: '09:00' },
      ],
    ],
    [
      'sumá un vaso de agua, y después abrí el calendario',
      [{ kind: 'habit', query: 'vaso de agua', amount: 1 }, { kind: 'view', view: 'calendar', label: 'Calendario' }],
    ],
    [
      'abrí trabajo y agregá leche a compras',
      [{ kind: 'view', view: 'list:l2', label: 'Trabajo' }, { kind: 'task', title: 'Leche', due: null, time: '', list: 'l1' }],
    ],
  ])('%s', (text, expected) => expect(split(text)).toEqual(expected));
});

describe('bothOutcomes', () => {
  const ok = (word: string, detail: string) => ({ ok: true, word, detail });
  const no = (word: string, detail: string) => ({ ok: false, word, detail });
  it.each([
    [ok('Abierto', 'Compras'), ok('Anotado', 'Leche · en Compras'), ok('Listo', 'Abierto: Compras. Anotado: Leche · en Compras')],
    [ok('Anotado', 'Pan · en Tareas'), ok('Anotado', 'Leche · en Tareas'), ok('Anotado', 'Pan · en Tareas. Leche · en Tareas')],
    [ok('Abierto', 'Compras'), no('Sin lista', 'Creá una lista de tareas primero.'), no('Sin lista', 'Abierto: Compras. Sin lista: Creá una lista de tareas primero.')],
    [no('No entendí', ''), ok('Listo', 'Enfoque terminado'), no('No entendí', 'No entendí. Listo: Enfoque terminado')],
  ])('%o + %o', (a, b, expected) => expect(bothOutcomes(a, b)).toEqual(expected));
});
