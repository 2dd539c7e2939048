import { render } from 'preact';
import { act } from 'preact/test-utils';
import { describe, expect, it } from 'vitest';
import { createContact, deleteContact } from '../../src/contacts/contactActions';
import { ContactsView } from '../../src/views/contacts/ContactsView';
import { allContacts, contactName } from '../../src/contacts/contacts';
import { getRecord } from '../../src/model/data';
import { appStore } from '../../src/store/appStore';
import * as A from '../../src/store/actions';
import { withMountPoint } from '../mountPoint';

let host: HTMLElement;
withMountPoint((el) => (host = el));

const $ = <T extends Element = HTMLElement>(sel: string) => host.querySelector<T>(sel);
const rows = () => [...host.querySelectorAll('.contact-row strong')].map((n) => n.textContent);
const button = (text: string) => [...host.querySelectorAll('button')].find((b) => b.textContent === text) as HTMLButtonElement | undefined;
const click = (el: Element | null | undefined) => act(() => void (el as HTMLElement).click());
const contacts = () => allContacts(appStore.getState().data);

function type(el: HTMLInputElement | HTMLTextAreaElement, value: string) {
  el.value = value;
  act(() => void el.dispatchEvent(new Event('input', { bubbles: true })));
}
function field(label: string) {
  const l = [...host.querySelectorAll('.contact-field')].find((n) => n.querySelector('.field-label')?.textContent === label)!;
  return l.querySelector<HTMLInputElement>('input, textarea')!;
}
const blur = (el: HTMLElement) => act(() => void el.dispatchEvent(new FocusEvent('blur')));
const show = () => act(() => render(<ContactsView />, host));

describe('contacts view', () => {
  it('with no contacts: the first-time empty state, and a typed search offers to create it prefilled', () => {
    show();
    expect(host.textContent).toContain('Todavía no hay contactos');
    expect(host.textContent).toContain('Creá el primero. También se suman solos al escribir el cliente de un cobro.');
    type($<HTMLInputElement>('input[aria-label="Buscar contactos"]')!, ' Ana María Pérez ');
    click(button('Crear «Ana María Pérez»'));
    expect(field('Nombre').value).toBe('Ana María');
    expect(field('Apellido').value).toBe('Pérez');
    click(button('Guardar contacto'));
    expect(contacts().map(contactName)).toEqual(['Ana María Pérez']);
    expect(appStore.getState().toasts.map((t) => t.title)).toContain('Contacto creado');
    expect($('.contact-card-name')!.textContent).toBe('Ana María Pérez');
  });

  it('"Nuevo contacto" opens a fresh card with the first field focused, prefilled from the current search', () => {
    show();
    const search = $<HTMLInputElement>('input[aria-label="Buscar contactos"]')!;
    type(search, 'Ana');
    click(button('Nuevo contacto'));
    expect(document.activeElement).toBe(field('Nombre'));
    expect(field('Nombre').value).toBe('Ana');
    type(search, 'b@x.com');
    click(button('Nuevo contacto'));
    expect([field('Nombre').value, field('Mail').value]).toEqual(['', 'b@x.com']);
  });

  it('a new contact with only a phone cannot be saved; with only an e-mail it is saved and named by it', () => {
    show();
    click(button('Nuevo contacto'));
    type(field('Teléfono'), '11 4567 8900');
    expect(button('Guardar contacto')!.disabled).toBe(true);
    type(field('Mail'), 'ana@x.com');
    click(button('Guardar contacto'));
    expect(contacts().map(contactName)).toEqual(['ana@x.com']);
  });

  it('rows show the details line and the "Clientes" filter keeps those with charges', () => {
    const cobros = A.addList({ name: 'Cobros', type: 'cobros' });
    createContact({ first: 'Ana', company: 'Acme', phone: '1145' });
    createContact({ company: 'Sola' });
    A.addItem(cobros, 'Web', { client: 'Ana' });
    show();
    expect(rows()).toEqual(['Ana', 'Sola']);
    expect([...host.querySelectorAll('.contact-row small')].map((n) => n.textContent)).toEqual(['Acme · 1145', 'Sin datos']);
    click(button('Clientes'));
    expect(rows()).toEqual(['Ana']);
    type($<HTMLInputElement>('input[aria-label="Buscar contactos"]')!, 'sola');
    expect(host.textContent).toContain('No hay contactos con eso');
  });

  it('an existing card saves the changed fields when one loses focus, and not while invalid', () => {
    const id = createContact({ first: 'Ana', email: 'a@x.com' });
    show();
    click($('.contact-row'));
    const before = getRecord(appStore.getState().data.contacts, id)!.updatedAt;
    blur(field('Nombre'));
    expect(getRecord(appStore.getState().data.contacts, id)!.updatedAt).toBe(before);
    type(field('Apellido'), ' Pérez ');
    blur(field('Apellido'));
    expect(getRecord(appStore.getState().data.contacts, id)).toMatchObject({ first: 'Ana', last: 'Pérez' });
    type(field('Nombre'), '');
    type(field('Apellido'), '');
    type(field('Mail'), '');
    blur(field('Mail'));
    expect(getRecord(appStore.getState().data.contacts, id)).toMatchObject({ first: 'Ana', last: 'Pérez', email: 'a@x.com' });
  });

  it('editing one field never cuts or rewrites the others kept as stored (a longer text from a backup)', () => {
    const id = createContact({ first: 'Ana' });
    const stored = getRecord(appStore.getState().data.contacts, id)!;
    const long = { ...stored, first: ' ' + 'a'.repeat(100), desc: 'd'.repeat(3000) };
    act(() => A.set({ data: { ...appStore.getState().data, contacts: { [id]: long } } }));
    show();
    click($('.contact-row'));
    type(field('Teléfono'), '1145');
    blur(field('Teléfono'));
    expect(getRecord(appStore.getState().data.contacts, id)).toMatchObject({ first: long.first, desc: long.desc, phone: '1145' });
  });

  it('a field the user did not touch follows a newer stored value instead of writing the old one back', () => {
    const id = createContact({ first: 'Ana', phone: '1' });
    show();
    click($('.contact-row'));
    act(() => A.set({ data: { ...appStore.getState().data, contacts: { [id]: { ...getRecord(appStore.getState().data.contacts, id)!, phone: '2', updatedAt: 99e12 } } } }));
    type(field('Apellido'), 'Pérez');
    blur(field('Apellido'));
    expect(getRecord(appStore.getState().data.contacts, id)).toMatchObject({ last: 'Pérez', phone: '2' });
  });

  it('"Borrar" asks first; "Borrar" deletes, goes back and toasts', () => {
    const id = createContact({ first: 'Ana' });
    show();
    click($('.contact-row'));
    click(button('Borrar'));
    expect(host.textContent).toContain('¿Borrarlo de Brisel?');
    click(button('No'));
    expect(getRecord(appStore.getState().data.contacts, id)!.deleted).toBeUndefined();
    click(button('Borrar'));
    click(button('Borrar'));
    expect(getRecord(appStore.getState().data.contacts, id)!.deleted).toBe(true);
    expect(appStore.getState().toasts.map((t) => t.title)).toContain('Contacto borrado');
    expect(host.textContent).toContain('Todavía no hay contactos');
  });

  it('a selected contact deleted elsewhere clears the selection', () => {
    const id = createContact({ first: 'Ana' });
    createContact({ first: 'Beto' });
    show();
    click($('.contact-row'));
    act(() => deleteContact(id));
    expect($('.contact-card')).toBeNull();
    expect(host.textContent).toContain('Elegí un contacto');
  });

  it('"Ver sus cobros" opens the list and, with a single charge, its detail', () => {
    const cobros = A.addList({ name: 'Cobros', type: 'cobros' });
    createContact({ first: 'Ana' });
    const charge = A.addItem(cobros, 'Web', { client: 'ana' })!.id;
    show();
    click($('.contact-row'));
    expect($('.contact-card-titles small')!.textContent).toBe('1 cobro');
    click(button('Ver sus cobros'));
    expect(appStore.getState()).toMatchObject({ view: 'list:' + cobros, taskOpen: charge });
  });
});
