// The panel's own menus and the modal dialogs in the built page: a list's
// menu, saving it as a template, deleting it, a new tag, the e-mail draft and
// the update dialog, with screenshots in both colour modes.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { addFakeHost } from './fakeHost.mjs';
import { appState, openView, shots, withSession } from './session.mjs';

let session;
withSession((s) => (session = s));

const T = Date.UTC(2026, 2, 10, 11, 49);
const list = { id: 'l1casa0001', name: 'Casa', type: 'tareas', icon: 'home', color: 'azul', folderId: null, order: 0, updatedAt: T };
const item = (n, title, done) => ({
  id: 'i1item000' + n, listId: list.id, title, done, status: done ? 'done' : 'todo', due: null, time: '', prio: 0, desc: '', subs: [],
  files: [], amount: null, client: '', kind: 'out', cat: '', meal: '', repeat: '', log: [], link: '', people: 0, remind: 'none', device: 'win', createdAt: T + n, updatedAt: T,
});
const items = { i1item0001: item(1, 'Pagar la luz', true), i1item0002: item(2, 'Regar', false) };
const seed = (theme) => appState({ settings: { theme }, data: { lists: { [list.id]: list }, items } });
const stored = (page) => page.evaluate(() => window.__stored.state?.data);

async function shot(page, name) {
  mkdirSync(shots, { recursive: true });
  await page.screenshot({ path: join(shots, name + '.png') });
}

for (const theme of ['dark', 'light']) {
  test(`a list's menu and the dialogs it opens (${theme})`, async () => {
    const { context, page, errors } = await openView(session, 'main', { seed: seed(theme), viewport: { width: 900, height: 800 } });
    try {
      await page.locator('.side-nav').getByText('Casa').click();
      const menu = () => page.getByRole('button', { name: 'Opciones de la lista' }).click();
      await menu();
      await page.getByRole('menuitem', { name: 'Desmarcar todo' }).waitFor();
      await shot(page, `menu-list-${theme}`);
      await page.getByRole('menuitem', { name: 'Guardar como plantilla' }).click();
      await page.getByText('Se guarda una copia de las 2 cosas de «Casa», todas sin marcar y sin fechas. La lista sigue igual.').waitFor();
      await shot(page, `dialog-template-${theme}`);
      await page.getByRole('button', { name: 'Guardar plantilla' }).click();
      await page.getByText('Plantilla «Casa» guardada').waitFor();
      await page.waitForFunction(() => Object.values(window.__stored.state?.data?.templates ?? {}).length === 1);

      await menu();
      await page.getByRole('menuitem', { name: 'Eliminar lista' }).click();
      await page.getByText('La lista y sus 2 elementos van a la papelera.', { exact: false }).waitFor();
      await shot(page, `dialog-delete-list-${theme}`);
      await page.getByRole('button', { name: 'Eliminar lista' }).click();
      await page.getByText('«Casa» está en la papelera').waitFor();
      await page.waitForFunction(() => window.__stored.state?.data?.lists?.l1casa0001?.deleted === true);

      await page.getByRole('textbox', { name: 'Pedile algo a Brisel' }).fill('escribile a ana@example.com sobre la reunión');
      await page.getByRole('button', { name: 'Enviar' }).click();
      await page.getByRole('dialog', { name: 'Borrador para ana@example.com' }).waitFor();
      await shot(page, `dialog-email-${theme}`);
      await page.getByRole('button', { name: 'Cerrar' }).click();
      assert.deepEqual(errors, []);
      assert.ok((await stored(page)).lists.l1casa0001.deleted);
    } finally {
      await context.close();
    }
  });

  test(`a new tag and the update dialog (${theme})`, async () => {
    const { context, page, errors } = await openView(session, 'main', { seed: appState({ settings: { theme } }), viewport: { width: 900, height: 800 } });
    const popup = await context.newPage();
    try {
      await page.locator('.side-nav').getByText('Canales').click();
      await page.getByRole('button', { name: 'Nuevo canal' }).first().click();
      await page.locator('#tag-name').fill('Viajes Largos');
      await page.getByText('Se va a guardar como #viajes-largos.').waitFor();
      await shot(page, `dialog-new-tag-${theme}`);
      await page.getByRole('button', { name: 'Crear canal' }).click();
      await page.getByText('Creé el canal #viajes-largos').waitFor();

      await addFakeHost(popup);
      await popup.goto(session.server.url + '?w=popup');
      await popup.waitForFunction(() => window.__hostListens('popup-open'));
      await popup.evaluate((dark) => window.__hostEvent('popup-open', { kind: 'update', dark, state: 'available', current: '0.1.12', next: '0.2.0' }), theme === 'dark');
      await popup.getByText('Hay una versión nueva de Brisel').waitFor();
      await popup.locator('.popup-content').screenshot({ path: join(shots, `popup-update-${theme}.png`) });
      const req = await popup.evaluate(() => window.__calls.filter((c) => c.command === 'show_popup').at(-1).args.req);
      assert.equal(req.kind, 'update');
      // A press outside an offered update does not close it; Escape answers "later".
      await popup.mouse.click(2, 2);
      assert.equal(await popup.evaluate(() => window.__calls.some((c) => c.command === 'hide_popup')), false);
      await popup.keyboard.press('Escape');
      await popup.waitForFunction(() => window.__calls.some((c) => c.command === 'hide_popup'));
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });
}

test('the export dialog from the palette: parts with their counts, the lock line, and the copy saved', async () => {
  for (const theme of ['dark', 'light']) {
    const { context, page, errors } = await openView(session, 'main', { seed: seed(theme), viewport: { width: 900, height: 800 } });
    const popup = await context.newPage();
    try {
      await addFakeHost(popup);
      await popup.goto(session.server.url + '?w=popup');
      await page.getByRole('button', { name: 'Buscar' }).first().click();
      await popup.getByPlaceholder('Buscar notas, tareas, listas o acciones').fill('exportar una');
      await popup.getByRole('option', { name: 'Exportar una copia' }).click();
      const dialog = page.getByRole('dialog', { name: 'Exportar una copia' });
      await dialog.waitFor();
      await dialog.getByText('una lista · 2 tareas').waitFor();
      await dialog.getByText('Nunca salen del equipo', { exact: false }).waitFor();
      await shot(page, `dialog-export-${theme}`);
      // "Todo" clears every part, and then nothing can be exported.
      await dialog.getByText('Todo', { exact: true }).click();
      assert.equal(await dialog.getByRole('button', { name: 'Exportar' }).isDisabled(), true);
      await dialog.locator('[data-part="notes"] input').check();
      await dialog.getByRole('button', { name: 'Exportar' }).click();
      await page.waitForFunction(() => window.__calls.some((c) => c.command === 'save_download'));
      const saved = await page.evaluate(() => window.__calls.find((c) => c.command === 'save_download').args);
      assert.match(saved.name, /^brisel-\d+-[a-z]{3}-\d{4}\.json$/);
      assert.deepEqual(Object.keys(JSON.parse(saved.text).data), ['shares', 'notes']);
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  }
});
