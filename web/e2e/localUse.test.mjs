// Brisel used without an account, as a new user meets it: no text promises the
// user's other computers, the tray's sync pause says there is nothing to sync,
// the clouds page keeps its note on iCloud, and a copy that cannot update
// itself says so instead of blaming the connection. Photographed dark and light.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { appState, hostEvent, openView, shots, withSession } from './session.mjs';

let session;
withSession((s) => (session = s));

const NOT_UPDATABLE = 'Esta copia de Brisel no se puede actualizar sola: no se instaló con «make install». Actualizala de la misma forma en que la instalaste.';

async function shoot(page, name) {
  await page.evaluate(() => document.fonts.ready);
  mkdirSync(shots, { recursive: true });
  await page.screenshot({ path: join(shots, name), animations: 'disabled' });
}

async function openPage(page, label) {
  await page.locator('.settings-nav-row', { hasText: label }).click();
  await page.getByRole('heading', { name: label, level: 2 }).waitFor();
  return page.evaluate(() => document.body.innerText);
}

for (const scheme of ['dark', 'light']) {
  test(`without an account nothing promises other computers, and the about page says this copy does not update itself (${scheme})`, async () => {
    const { context, page, errors } = await openView(session, 'main', { seed: appState(), colorScheme: scheme, viewport: { width: 760, height: 900 } });
    try {
      // The updater's first check, 4 s after the start, learns that this copy cannot update.
      await page.evaluate((why) => (window.__fakeAnswers = { 'plugin:updater|check': () => Promise.reject(why) }), NOT_UPDATABLE);

      await page.getByRole('button', { name: /Notas/ }).first().click();
      await page.getByText('Todavía no hay notas').waitFor();
      assert.equal(await page.locator('.empty-text').textContent(), 'Creá la primera: se guarda sola en este equipo.');

      await hostEvent(page, 'tray', 'pause');
      await page.locator('.toast-card', { hasText: 'No hay nada que sincronizar' }).waitFor();
      assert.equal(await page.getByText('Sincronización en pausa').count(), 0);

      await hostEvent(page, 'tray', 'settings');
      await page.getByRole('heading', { name: 'Ajustes', level: 2 }).waitFor();
      const account = await openPage(page, 'Cuenta y equipos');
      assert.match(account, /PC con Linux/);
      assert.match(account, /Todo se guarda solo en este equipo: tus notas y listas, la ubicación del panel, el tema y los atajos\./);
      assert.doesNotMatch(account, /todos tus equipos|las mismas en todos/);
      await shoot(page, `local-account-${scheme}.png`);
      await page.getByRole('button', { name: 'Volver', exact: true }).click();

      const clouds = await openPage(page, 'Nubes vinculadas');
      assert.match(clouds, /Tus notas, tareas y listas se guardan solo en este equipo\./);
      assert.match(clouds, /Apple no permite conectar iCloud desde otras apps con usuario y contraseña\. Para iCloud vas a poder elegir la carpeta de iCloud Drive del equipo\./);
      await page.getByRole('button', { name: 'Volver', exact: true }).click();

      await page.waitForFunction(() => window.__calls.some((c) => c.command === 'plugin:updater|check'));
      const about = await openPage(page, 'Acerca de Brisel');
      await page.locator('.update-box', { hasText: NOT_UPDATABLE }).waitFor();
      assert.doesNotMatch(about, /Revisá tu conexión/);
      assert.equal(await page.locator('.update-box button').count(), 0);
      assert.equal(await page.locator('.maker-line').innerText(), 'Un producto de Corvanta');
      await shoot(page, `local-about-${scheme}.png`);
      assert.equal(await page.evaluate(() => window.__calls.filter((c) => c.command === 'plugin:updater|check').length), 1);
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });
}
