import { expect, it } from 'vitest';
import { emailAddressOf } from '../../src/google/mail';

const contacts = [
  { first: 'Ana', last: 'Pérez', email: 'ana@x.com' },
  { first: 'Ana', last: 'Gómez', email: 'anita@y.com' },
  { first: 'Contadora', last: '', email: 'Marta@Estudio.com' },
  { first: 'Plomero', last: '', email: '' },
  { first: 'Luis', last: 'Díaz', email: 'luis@z.com' },
  { first: 'Luis', last: 'Díaz', email: 'LUIS@z.com' },
];

it.each([
  ['ana@otro.com', 'ana@otro.com'],
  ['ana perez', 'ana@x.com'],
  // Two Anas with different addresses: none is guessed.
  ['ana', null],
  ['la contadora', 'marta@estudio.com'],
  ['contadora', 'marta@estudio.com'],
  // A contact without an address gives none.
  ['el plomero', null],
  // The same address twice is one address.
  ['luis', 'luis@z.com'],
  ['juan', null],
  ['', null],
])('%s → %s', (recipient, expected) => expect(emailAddressOf(recipient, contacts)).toBe(expected));
