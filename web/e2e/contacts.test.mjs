// Contacts and timers in the built page: find a contact by phone digits, add
// one, and a timer that ran out while the program was closed.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { appState, openView, withSession } from './session.mjs';

let session;
withSession((s) => (session = s));

const T = 1_750_000_000_000;
const contact = (id, fields) => ({ id, first: '', last: '', company: '', email: '', phone: '', desc: '', createdAt: T, updatedAt: T, ...fields });
const seed = appState({
  data: {
    contacts: {
      c1ana00001: contact('c1ana00001', { first: 'José', last: 'Núñez', phone: '+54 (11) 4567-8900' }),
      c1sol00001: contact('c1sol00001', { company: 'Panadería Sol', email: 'ventas@sol.com' }),
    },
  },
  timers: [{ id: 'tm1fideos01', name: 'Fideos', total: 480_000, endAt: T - 60_000, left: null, done: false }],
});

test('contacts: search by phone digits and accents, create one; an expired timer ends at start', async () => {
  const { context, page, errors } = await openView(session, 'main', { seed, clock: T, viewport: { width: 760, height: 720 } });
  try {
    const stored = (ready) => page.waitForFunction(ready).then(() => page.evaluate(() => window.__stored.state));
    const first = await stored(() => window.__stored.state?.timers?.[0]?.done === true);
    assert.equal(first.timers[0].left, 0);

    await page.getByRole('button', { name: /Contactos/ }).first().click();
    const search = page.getByLabel('Buscar contactos');
    await search.fill('11 45');
    assert.deepEqual(await page.locator('.contact-row strong').allTextContents(), ['José Núñez']);
    await search.fill('panaderia');
    assert.deepEqual(await page.locator('.contact-row strong').allTextContents(), ['Panadería Sol']);

    await search.fill('carla@mail.com');
    await page.getByRole('button', { name: 'Crear «carla@mail.com»' }).click();
    assert.equal(await page.getByLabel('Mail').inputValue(), 'carla@mail.com');
    // The new card takes the typing in its first field.
    await page.waitForFunction(() => document.activeElement === document.querySelector('.contact-field input'));
    await page.keyboard.type('Carla');
    assert.equal(await page.getByLabel('Nombre').inputValue(), 'Carla');
    await page.getByRole('button', { name: 'Guardar contacto' }).click();
    await page.locator('.contact-card-name', { hasText: 'Carla' }).waitFor();

    const state = await stored(() => Object.keys(window.__stored.state?.data?.contacts ?? {}).length === 3);
    const carla = Object.values(state.data.contacts).find((c) => c.first === 'Carla');
    assert.equal(carla.email, 'carla@mail.com');
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});
