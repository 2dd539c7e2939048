import { describe, expect, it } from 'vitest';
import { holdsTwoOrders } from '../../src/assistant/twoOrders';

const now = new Date(2026, 2, 11, 10, 30);
const lists = [
  { id: 'l1', name: 'Compras' },
  { id: 'l2', name: 'Trabajo' },
];

describe('holdsTwoOrders', () => {
  it.each([
    // An order after the "y", whatever comes before it.
    ['abrí compras y agregá leche', true],
    ['Brisel, anotá pan y leche y recordame mañana llamar a Ana', true],
    ['sumá un vaso de agua, y después abrí el calendario', true],
    ['recordame y anotá leche', true],
    // An "y" inside one order is not a second one.
    ['anotá pan y leche', false],
    ['tengo que ir al banco y pagar la luz', false],
    ['recordame a las 10 y 5 llamar a Ana', false],
    ['no molestar por 1 hora y media', false],
    ['compartí la lista de compras con Ana y con Juan', false],
    // A long paste is one text, however many "y" it holds.
    ['anotá ' + 'pan y '.repeat(400) + 'agregá leche', false],
  ])('%s → %s', (text, expected) => expect(holdsTwoOrders(text, { lists, now })).toBe(expected));
});
