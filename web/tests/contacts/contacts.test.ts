import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { createContact, deleteContact, linkClient, updateContact } from '../../src/contacts/contactActions';
import {
  allContacts,
  avatarColor,
  chargesOf,
  cleanContactFields,
  contactColor,
  contactName,
  findContactByName,
  initials,
  isValidContact,
  prefillFromQuery,
  searchContacts,
  splitName,
  type ContactEntry,
} from '../../src/contacts/contacts';
import { setClock } from '../../src/lib/clock';
import { getRecord } from '../../src/model/data';
import { appStore, initialState } from '../../src/store/appStore';
import * as A from '../../src/store/actions';

const T0 = new Date(2025, 5, 10, 12).getTime();
let clock = T0;
const data = () => appStore.getState().data;
const entries = () => allContacts(data());
const named = (name: string) => entries().find((e) => contactName(e) === name)!;

beforeEach(() => {
  clock = T0;
  setClock(() => clock);
  appStore.setState(initialState());
});
afterEach(() => setClock(null));

describe('names', () => {
  it.each([
    [{ first: ' Ana ', last: 'Pérez' }, 'Ana Pérez', 'AP'],
    [{ company: 'Acme SA' }, 'Acme SA', 'AS'],
    [{ email: 'x@y.com' }, 'x@y.com', 'X'],
    [{ phone: '1145' }, 'Sin nombre', 'SN'],
  ])('%j is named %s', (fields, name, letters) => {
    expect(contactName(fields)).toBe(name);
    expect(initials(contactName(fields))).toBe(letters);
  });

  it('initials: "?" without words, at most two characters', () => {
    expect(initials('  ')).toBe('?');
    expect(initials('ßa b')).toHaveLength(2);
  });

  it.each([
    ['', { first: '', last: '' }],
    [' Ana ', { first: 'Ana', last: '' }],
    ['Ana María  Pérez', { first: 'Ana María', last: 'Pérez' }],
  ])('splitName(%j)', (text, want) => expect(splitName(text)).toEqual(want));

  it.each([
    ['', '#1f6f8b'],
    ['a', '#b4531d'],
    ['😀', '#7a5a00'],
    ['c18f3k2a9bzz', '#2f5fd0'],
  ])('avatarColor(%j) is %s', (text, color) => expect(avatarColor(text)).toBe(color));

  it('a contact avatar is coloured by its id without a leading "g:"', () => {
    expect(contactColor({ id: 'g:c18f3k2a9bzz' })).toBe('#2f5fd0');
  });
});

describe('cleaning', () => {
  it('drops control characters but keeps tabs and line breaks, trims, cuts to the editor limit, skips non-texts', () => {
    const out = cleanContactFields({ first: ' A\u0000n\u0007a ', desc: 'uno\n\tdos\r', phone: 42, last: 'x'.repeat(100), gid: 'g' });
    expect(out).toEqual({ first: 'Ana', desc: 'uno\n\tdos', last: 'x'.repeat(80) });
  });

  it('never cuts a character in half', () => {
    const out = cleanContactFields({ first: 'a'.repeat(79) + '😀😀' });
    expect(Array.from(out.first!)).toHaveLength(80);
    expect(out.first!.endsWith('😀')).toBe(true);
  });
});

describe('search and matching', () => {
  beforeEach(() => {
    createContact({ first: 'José', last: 'Núñez', phone: '+54 (11) 4567-8900' });
    createContact({ company: 'Panadería Sol', email: 'ventas@sol.com', phone: '221 300' });
    createContact({ first: 'Ana', last: 'López' });
    createContact({ first: 'ana', last: 'lopez', company: 'Otra' });
  });

  const found = (q: string) => searchContacts(entries(), q).map(contactName);

  it.each([
    ['', 4],
    ['jose nunez', ['José Núñez']],
    ['PANADERIA', ['Panadería Sol']],
    ['sol.com', ['Panadería Sol']],
    ['11 45', ['José Núñez']],
    ['4567-89', ['José Núñez']],
    ['22', []],
    ['zzz', []],
  ] as const)('%j finds %j', (q, want) => {
    const got = found(q);
    if (typeof want === 'number') expect(got).toHaveLength(want);
    else expect(got).toEqual(want);
  });

  it('sorts by name with Spanish collation', () => {
    expect(entries().map(contactName)).toEqual(['ana lopez', 'Ana López', 'José Núñez', 'Panadería Sol']);
  });

  it('findContactByName: one match only, by full name or else company', () => {
    expect(findContactByName(entries(), 'ANA LOPEZ')).toBeNull();
    expect(findContactByName(entries(), 'José Nuñez')?.first).toBe('José');
    expect(findContactByName(entries(), 'panaderia sol')?.email).toBe('ventas@sol.com');
    expect(findContactByName(entries(), 'Otra')).toBeNull();
    expect(findContactByName(entries(), '  ')).toBeNull();
  });
});

describe('charges', () => {
  it('counts charges linked by id or, without a link, by client name; only live charges of live "cobros" lists', () => {
    const cobros = A.addList({ name: 'Cobros', type: 'cobros' });
    const tareas = A.addList({ name: 'Tareas', type: 'tareas' });
    const ana = createContact({ first: 'Ana', last: 'Pérez' });
    const beto = createContact({ first: 'Beto' });
    const byName = A.addItem(cobros, 'Diseño', { client: 'ana perez' })!.id;
    const byId = A.addItem(cobros, 'Web', { client: 'Otro nombre', contactId: ana })!.id;
    A.addItem(cobros, 'Logo', { client: 'Ana Pérez', contactId: beto });
    A.addItem(tareas, 'No es cobro', { client: 'Ana Pérez' });
    A.deleteItem(A.addItem(cobros, 'Borrado', { client: 'Ana Pérez' })!.id);
    expect(chargesOf(data(), named('Ana Pérez')).sort()).toEqual([byName, byId].sort());
    A.deleteList(cobros);
    expect(chargesOf(data(), named('Ana Pérez'))).toEqual([]);
  });

  it('linkClient sets the client and the link; a contact not stored yet is stored first', () => {
    const cobros = A.addList({ name: 'Cobros', type: 'cobros' });
    const itemId = A.addItem(cobros, 'Diseño')!.id;
    const outside: ContactEntry = { ...named2(), id: 'g:people/1', gid: 'people/1', google: true, local: false };
    linkClient(itemId, outside);
    const item = getRecord(data().items, itemId)!;
    const stored = getRecord(data().contacts, item.contactId!)!;
    expect(item.client).toBe('Carla Gómez');
    expect(stored).toMatchObject({ first: 'Carla', last: 'Gómez', gid: 'people/1' });
    expect(stored.id.startsWith('c')).toBe(true);
  });
});

function named2(): Omit<ContactEntry, 'id' | 'gid' | 'google' | 'local'> {
  return { first: 'Carla', last: 'Gómez', company: '', email: '', phone: '', desc: '' };
}

describe('storing', () => {
  it('createContact fills every text field, stamps the times and marks the data dirty', () => {
    const id = createContact({ email: '  a@b.com ', id: 'x', updatedAt: 1 });
    expect(getRecord(data().contacts, id)).toEqual({
      id, first: '', last: '', company: '', email: 'a@b.com', phone: '', desc: '', createdAt: T0, updatedAt: T0,
    });
    expect(appStore.getState().dirtyAt).toBe(T0);
  });

  it('updateContact merges cleaned changes; deleteContact leaves a tombstone', () => {
    const id = createContact({ first: 'Ana', phone: '1' });
    clock += 5000;
    expect(updateContact(entries()[0]!, { last: ' Pérez ', phone: '2' })).toBe(id);
    expect(getRecord(data().contacts, id)).toMatchObject({ first: 'Ana', last: 'Pérez', phone: '2', updatedAt: T0 + 5000 });
    clock += 5000;
    deleteContact(id);
    expect(getRecord(data().contacts, id)).toMatchObject({ deleted: true, updatedAt: T0 + 10_000 });
    expect(entries()).toEqual([]);
  });
});

describe('validity', () => {
  it.each([
    [{ phone: '1145' }, false],
    [{ first: '  ', last: '\u0007', company: '\u0001 ', phone: '1' }, false],
    [{ email: 'a@b.com' }, true],
    [{ last: ' x ' }, true],
  ])('%j is valid: %s', (fields, want) => expect(isValidContact(fields)).toBe(want));
});

describe('prefill from a search', () => {
  it.each([
    ['ana@x.com', { email: 'ana@x.com' }],
    [' +54 (11) 4567-8900 ', { phone: '+54 (11) 4567-8900' }],
    ['1234', { first: '1234' }],
    ['Ana María Pérez', { first: 'Ana María', last: 'Pérez' }],
    ['Ana', { first: 'Ana' }],
  ])('%j', (q, want) => expect(prefillFromQuery(q)).toEqual(want));
});
