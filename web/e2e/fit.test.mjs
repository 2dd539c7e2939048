// Views and dialogs at the panel's real sizes: a tall dialog in the 600 px top
// place keeps its buttons reachable, the week stays readable at the default
// width, the shared view keeps its margin and a settings page opens at its
// top; with pictures of each in both colour modes.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { appState, hostEvent, itemRecord, listRecord, openView, shots, withSession } from './session.mjs';

let session;
withSession((s) => (session = s));

const ZONE = 'America/Argentina/Buenos_Aires';
// Tuesday 2026-12-15, 10:30 in Buenos Aires.
const T = Date.UTC(2026, 11, 15, 13, 30);
const TITLES = ['Comprar pan y leche', 'Llamar a la abuela', 'Pagar expensas del mes de diciembre', 'Turno con el dentista'];
const items = Object.fromEntries(
  TITLES.map((title, i) => ['i' + i, itemRecord(T, `2026-12-1${5 + (i % 3)}`, 'i' + i, 'l1', title, { time: i % 2 ? '09:30' : '' })]),
);
const seed = (theme, settings = {}) => appState({ settings: { theme, ...settings }, data: { lists: { l1: listRecord(T, 'l1', 'Casa', 'tareas', 'azul', 0) }, items } });
// The side panel with its view open at the default width (288 + 440), and the top place's default size.
const SIDE = { width: 728, height: 700 };
const TOP = { width: 800, height: 600 };

const open = (theme, viewport, settings) => openView(session, 'main', { seed: seed(theme, settings), clock: T, timezoneId: ZONE, viewport });
const openNav = (page, label) => page.locator('.nav-item', { hasText: label }).first().click();
const openSettingsPage = async (page, label) => {
  await page.locator('.settings-nav-row', { hasText: label }).click();
  await page.getByRole('heading', { name: label, level: 2 }).waitFor();
};

/** Opens the export dialog from Ajustes › Datos; answers it. */
async function openExportDialog(page) {
  await hostEvent(page, 'tray', 'settings');
  await openSettingsPage(page, 'Datos');
  await page.getByRole('button', { name: 'Exportar…' }).click();
  const dialog = page.getByRole('dialog', { name: 'Exportar una copia' });
  await dialog.waitFor();
  return dialog;
}

async function shot(page, name) {
  mkdirSync(shots, { recursive: true });
  await page.screenshot({ path: join(shots, name + '.png') });
}

/** Whether the element's centre is inside the window and the element itself is what a click there reaches. */
const reachable = (locator) =>
  locator.evaluate((el) => {
    const r = el.getBoundingClientRect();
    const [x, y] = [r.left + r.width / 2, r.top + r.height / 2];
    return y > 0 && y < innerHeight && x > 0 && x < innerWidth && el.contains(document.elementFromPoint(x, y));
  });

for (const theme of ['dark', 'light']) {
  test(`tall dialogs in the 600 px top place scroll and keep their buttons reachable (${theme})`, async () => {
    const { context, page, errors } = await open(theme, TOP, { place: 'top' });
    try {
      const dialog = await openExportDialog(page);
      await shot(page, `fit-export-${theme}`);
      const box = await dialog.boundingBox();
      assert.ok(box.y >= 0 && box.y + box.height <= TOP.height, 'the dialog fits the panel');
      // The text at the end of the body is reached by scrolling the body.
      const end = dialog.getByText('Se guarda como', { exact: false });
      assert.equal(await reachable(end), false);
      await end.scrollIntoViewIfNeeded();
      assert.equal(await reachable(end), true);
      const button = dialog.getByRole('button', { name: 'Exportar', exact: true });
      assert.equal(await reachable(button), true);
      await button.click();
      await page.getByText('Copia exportada').waitFor();
      await page.getByRole('button', { name: 'Descartar' }).click();

      await page.locator('.list-strip').getByRole('button', { name: 'Nueva lista' }).click();
      const editor = page.getByRole('dialog', { name: 'Nueva lista' });
      await editor.waitFor();
      await editor.getByLabel('Nombre').fill('Facultad');
      assert.equal(await reachable(editor.getByRole('button', { name: 'Crear lista' })), true);
      await editor.getByRole('button', { name: 'Crear lista' }).click();
      await page.waitForFunction(() => Object.values(window.__stored.state?.data?.lists ?? {}).some((l) => l.name === 'Facultad'));
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });

  // The windows an 800 x 600 screen leaves: the top place under the island's
  // band, smaller than its stored 800 x 600; a side panel with its view open.
  for (const [place, viewport, settings] of [
    ['top', { width: 784, height: 534 }, { place: 'top' }],
    ['left side', { width: 728, height: 576 }, { side: 'left' }],
    ['right side', { width: 728, height: 576 }, { side: 'right' }],
  ]) {
    test(`on an 800 x 600 screen every dialog's buttons are in view and take a click (${place}, ${theme})`, async () => {
      const { context, page, errors } = await open(theme, viewport, settings);
      try {
        const dialog = await openExportDialog(page);
        await shot(page, `fit-export-800x600-${place.replace(' ', '-')}-${theme}`);
        // Nothing of the page lies beyond the window, to be scrolled to.
        assert.deepEqual(await page.evaluate(() => [document.scrollingElement.scrollWidth <= innerWidth, document.scrollingElement.scrollHeight <= innerHeight]), [true, true]);
        for (const name of ['Cancelar', 'Exportar']) assert.equal(await reachable(dialog.getByRole('button', { name, exact: true })), true, name);
        await dialog.getByRole('button', { name: 'Exportar', exact: true }).click();
        await page.getByText('Copia exportada').waitFor();

        await page.getByRole('button', { name: 'Nueva lista' }).first().click();
        const editor = page.getByRole('dialog', { name: 'Nueva lista' });
        await editor.getByLabel('Nombre').fill('Facultad');
        await shot(page, `fit-list-800x600-${place.replace(' ', '-')}-${theme}`);
        for (const name of ['Cancelar', 'Crear lista']) assert.equal(await reachable(editor.getByRole('button', { name, exact: true })), true, name);
        await editor.getByRole('button', { name: 'Crear lista' }).click();
        await page.waitForFunction(() => Object.values(window.__stored.state?.data?.lists ?? {}).some((l) => l.name === 'Facultad'));
        assert.deepEqual(errors, []);
      } finally {
        await context.close();
      }
    });
  }

  for (const [place, layout, settings] of [
    ['side', 'one row per day', {}],
    ['top', 'seven columns', { place: 'top', topW: 1100, topH: 700 }],
  ]) {
    test(`the week in the ${place} place (${layout}) shows whole titles and nothing spills (${theme})`, async () => {
      const { context, page, errors } = await open(theme, { width: 1100, height: 760 }, settings);
      try {
        if (place === 'top') await page.getByRole('tab', { name: 'Calendario' }).or(page.getByRole('button', { name: 'Calendario' })).first().click();
        else await openNav(page, 'Calendario');
        await page.locator('.cal-entry').first().waitFor();
        await shot(page, `fit-week-${place}-${theme}`);
        const faults = await page.evaluate(() => {
          const out = [];
          for (const title of document.querySelectorAll('.cal-entry-title')) {
            if (title.scrollWidth > title.clientWidth + 1 || title.scrollHeight > title.clientHeight + 1) out.push('cut: ' + title.textContent);
          }
          for (const col of document.querySelectorAll('.cal-col')) {
            const c = col.getBoundingClientRect();
            for (const el of col.querySelectorAll('.cal-col-add, .cal-entry')) {
              const r = el.getBoundingClientRect();
              if (r.left < c.left || r.right > c.right + 0.5) out.push('spills: ' + col.dataset.day + ' ' + el.className);
            }
          }
          return out;
        });
        assert.deepEqual(faults, []);
        const titles = await page.locator('.cal-entry-title').allTextContents();
        assert.deepEqual(titles.sort(), [...TITLES].sort());
        // The whole title is also in the tooltip.
        assert.equal(await page.locator('.cal-entry', { hasText: TITLES[2] }).getAttribute('title'), TITLES[2] + ' · Casa');
        assert.deepEqual(errors, []);
      } finally {
        await context.close();
      }
    });
  }

  test(`the shared view keeps its margin (${theme})`, async () => {
    const { context, page, errors } = await open(theme, SIDE);
    try {
      await openNav(page, 'Compartidos');
      const first = page.getByText('Todavía no compartiste nada.', { exact: false });
      await first.waitFor();
      await shot(page, `fit-shared-${theme}`);
      const [area, text, filter] = await Promise.all([page.locator('.detail-area').boundingBox(), first.boundingBox(), page.locator('.shared-filter').boundingBox()]);
      assert.ok(text.x - area.x >= 10 && filter.x - area.x >= 10, `text ${text.x - area.x} px and filter ${filter.x - area.x} px from the edge`);
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });
}

test('each settings page opens at its top, whatever the last one was scrolled to', async () => {
  const { context, page, errors } = await open('dark', { width: SIDE.width, height: 480 });
  try {
    const scrollTop = () => page.locator('.detail-area').evaluate((el) => el.scrollTop);
    await hostEvent(page, 'tray', 'settings');
    await page.getByRole('heading', { name: 'Ajustes', level: 2 }).waitFor();
    await openSettingsPage(page, 'Avisos');
    await page.locator('.detail-area').evaluate((el) => (el.scrollTop = el.scrollHeight));
    assert.ok((await scrollTop()) > 100, 'the page is long enough to scroll');
    await page.getByRole('button', { name: 'Volver', exact: true }).click();
    await page.getByRole('heading', { name: 'Ajustes', level: 2 }).waitFor();
    assert.equal(await scrollTop(), 0);
    await page.locator('.detail-area').evaluate((el) => (el.scrollTop = el.scrollHeight));
    await openSettingsPage(page, 'Apariencia');
    assert.equal(await scrollTop(), 0);
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});
