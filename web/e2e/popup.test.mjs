// The popup and toasts windows beside a collapsed panel, with the fake shell
// relaying the page's events between the windows; screenshots of every menu
// and dialog in both colour modes.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { addFakeHost } from './fakeHost.mjs';
import { appState, contrast, openView, shots, withSession } from './session.mjs';

let session;
withSession((s) => (session = s));

const ZONE = 'America/Argentina/Buenos_Aires';
const T = Date.UTC(2026, 2, 10, 11, 49);
const list = { id: 'l1casa0001', name: 'Casa', type: 'tareas', icon: 'home', color: 'azul', folderId: null, order: 0, updatedAt: T };
const item = (n, title) => ({
  id: 'i1item000' + n, listId: list.id, title, done: n === 1, status: n === 1 ? 'done' : 'todo', due: '2026-03-10', time: '09:00', prio: 0, desc: '', subs: [],
  files: [], amount: null, client: '', kind: 'out', cat: '', meal: '', repeat: '', log: [], link: '', people: 0, remind: '10 min antes', device: 'win', createdAt: T + n, updatedAt: T,
});
const items = Object.fromEntries(['Pagar la luz', 'Llamar a Ana', 'Regar las plantas', 'Sacar la basura'].map((t, i) => [item(i + 1, t).id, item(i + 1, t)]));
const seed = (theme) => appState({ collapsed: true, settings: { theme }, data: { lists: { [list.id]: list }, items } });

const calls = (page, command) => page.evaluate((c) => window.__calls.filter((x) => x.command === c).map((x) => x.args), command);

async function secondWindow(context, w) {
  const page = await context.newPage();
  await addFakeHost(page);
  await page.goto(session.server.url + '?w=' + w);
  await page.waitForFunction(() => document.getElementById('root')?.childElementCount > 0);
  return page;
}

async function shot(page, name, selector) {
  mkdirSync(shots, { recursive: true });
  const target = selector ? page.locator(selector).first() : page;
  await target.screenshot({ path: join(shots, name + '.png') });
}

for (const theme of ['dark', 'light']) {
  test(`menus and palette in the popup window run their choice in the main window (${theme})`, async () => {
    const { context, page, errors } = await openView(session, 'main', { seed: seed(theme), clock: T, timezoneId: ZONE, viewport: { width: 900, height: 800 } });
    const popup = await secondWindow(context, 'popup');
    try {
      await page.getByRole('button', { name: 'Crear' }).first().click();
      await popup.getByRole('menuitem', { name: 'Nueva lista' }).waitFor();
      const req = (await calls(popup, 'show_popup')).at(-1).req;
      assert.deepEqual([req.kind, req.pad, req.side, req.anchor.length], ['menu', 32, 'right', 4]);
      assert.equal(req.width, 280 + 64);
      await shot(popup, `popup-add-${theme}`, '.popup-content');
      await popup.getByRole('menuitem', { name: 'Nueva lista' }).click();
      await page.getByRole('dialog', { name: 'Nueva lista' }).waitFor();
      assert.ok((await calls(popup, 'hide_popup')).length > 0);
      await page.getByLabel('Nombre').fill('Facultad');
      await shot(page, `dialog-list-${theme}`);
      await page.getByRole('button', { name: 'Crear lista' }).click();
      await page.waitForFunction(() => Object.values(window.__stored.state?.data?.lists ?? {}).some((l) => l.name === 'Facultad'));

      await page.getByRole('button', { name: 'Buscar' }).first().click();
      await popup.getByPlaceholder('Buscar notas, tareas, listas o acciones').fill('hoy');
      assert.equal(await popup.evaluate(() => document.documentElement.dataset.mode), theme);
      assert.ok((await contrast(popup, '.palette-entry', '.palette')) >= 7, 'the palette is readable');
      await shot(popup, `popup-palette-${theme}`, '.popup-content');
      await popup.getByRole('option', { name: 'Ir a Hoy' }).click();
      await page.waitForFunction(() => document.querySelector('.detail-area')?.dataset.view === 'today');

      await page.getByRole('button', { name: 'Notificaciones' }).first().click();
      await popup.getByText('No tenés notificaciones nuevas.').waitFor();
      await shot(popup, `popup-notifs-${theme}`, '.popup-content');
      await page.locator('.profile').first().click();
      await popup.getByRole('menuitem', { name: 'Cuenta y equipos' }).waitFor();
      await shot(popup, `popup-account-${theme}`, '.popup-content');
      await popup.keyboard.press('Escape');
      await popup.waitForFunction(() => window.__calls.filter((c) => c.command === 'hide_popup').length >= 3);
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });
}

test('an action sent for a replaced popup runs nothing', async () => {
  const { context, page, errors } = await openView(session, 'main', { seed: seed('dark'), clock: T, timezoneId: ZONE });
  const popup = await secondWindow(context, 'popup');
  try {
    await page.getByRole('button', { name: 'Crear' }).first().click();
    await popup.getByRole('menuitem', { name: 'Nueva lista' }).waitFor();
    await page.getByRole('button', { name: 'Buscar' }).first().click();
    await popup.getByPlaceholder('Buscar notas, tareas, listas o acciones').waitFor();
    // The add menu's key arrives after the palette replaced its table.
    await popup.evaluate(() => window.__BRISEL_INTERNALS__.invoke('plugin:event|emit', { event: 'popup-action', payload: 'list' }));
    await page.waitForTimeout(200);
    assert.equal(await page.getByRole('dialog', { name: 'Nueva lista' }).count(), 0);
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

for (const theme of ['dark', 'light']) {
  test(`four notices beside a collapsed panel: the toasts window shows the last three, readable (${theme})`, async () => {
    const { context, page, errors } = await openView(session, 'main', { seed: seed(theme), clock: T, timezoneId: ZONE });
    const toasts = await secondWindow(context, 'toasts');
    try {
      await page.clock.runFor(105_000);
      await toasts.locator('.toast-card').first().waitFor();
      await toasts.waitForTimeout(300);
      assert.equal(await toasts.locator('.toast-card').count(), 3);
      assert.equal(await toasts.evaluate(() => document.documentElement.dataset.mode), theme);
      assert.ok((await contrast(toasts, '.toast-card strong', '.toast-card')) >= 7, 'the cards are readable');
      await shot(toasts, `toasts-${theme}`, '.toast-stack');
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });
}
