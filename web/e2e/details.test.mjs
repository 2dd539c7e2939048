// Small things of the look a user meets at once: a tooltip that would stay
// over the menu it opened, page headers that let scrolled text through, note
// to-do boxes, drop-downs, timer names, the calendar's add box with large
// text and the voice credits; with pictures in both colour modes.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { appState, hostEvent, itemRecord, listRecord, openView, shots, withSession } from './session.mjs';

let session;
withSession((s) => (session = s));

const ZONE = 'America/Argentina/Buenos_Aires';
const T = Date.UTC(2026, 11, 15, 13, 30);
const VIEWPORT = { width: 728, height: 700 };
const TASKS = '<ul data-type="taskList"><li data-checked="false" data-type="taskItem"><label><input type="checkbox"><span></span></label><div><p>tomates</p></div></li></ul>';
const note = { id: 'n1', title: 'Súper', html: '<p>Compras</p>' + TASKS, pinned: false, listId: null, files: [], device: 'mac', createdAt: T, updatedAt: T };
const items = Object.fromEntries(Array.from({ length: 24 }, (_, i) => ['i' + i, itemRecord(T, '2026-12-15', 'i' + i, 'l1', 'Tarea número ' + (i + 1))]));
const seed = (theme, settings = {}) =>
  appState({ settings: { theme, ...settings }, data: { lists: { l1: listRecord(T, 'l1', 'Casa', 'tareas', 'azul', 0) }, items, notes: { n1: note } } });
const open = (theme, settings) => openView(session, 'main', { seed: seed(theme, settings), clock: T, timezoneId: ZONE, viewport: VIEWPORT });
const openNav = (page, label) => page.locator('.nav-item', { hasText: label }).first().click();

async function shot(page, name) {
  mkdirSync(shots, { recursive: true });
  await page.screenshot({ path: join(shots, name + '.png') });
}

const alphaOf = (locator) => locator.evaluate((el) => Number(getComputedStyle(el).backgroundColor.match(/[\d.]+/g)[3] ?? 1));

for (const theme of ['dark', 'light']) {
  test(`a list's header, its menu button's tooltip and the item sheet's drop-downs (${theme})`, async () => {
    const { context, page, errors } = await open(theme);
    try {
      await page.locator('.side-nav').getByText('Casa').click();
      // Scrolled rows stay out of sight under the header.
      await page.locator('.detail-area').evaluate((el) => (el.scrollTop = 300));
      assert.ok((await alphaOf(page.locator('.detail-header'))) >= 0.9, 'the header hides what scrolls under it');
      await shot(page, `details-header-${theme}`);

      const more = page.getByRole('button', { name: 'Opciones de la lista' });
      const title = await more.getAttribute('title');
      assert.ok(title);
      await more.click();
      await page.getByRole('menuitem', { name: 'Eliminar lista' }).waitFor();
      assert.equal(await more.getAttribute('title'), null, 'no tooltip over the open menu');
      await page.mouse.move(5, VIEWPORT.height - 5);
      assert.equal(await more.getAttribute('title'), title);
      await page.keyboard.press('Escape');

      await page.getByText('Tarea número 1', { exact: true }).click();
      const select = page.getByRole('combobox', { name: 'Prioridad' });
      await select.waitFor();
      const look = await select.evaluate((el) => [getComputedStyle(el).appearance, getComputedStyle(el).backgroundImage.startsWith('url(')]);
      assert.deepEqual(look, ['none', true]);
      await shot(page, `details-sheet-${theme}`);
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });

  test(`note to-do boxes, timer names and the voice credits (${theme})`, async () => {
    const { context, page, errors } = await open(theme);
    try {
      await openNav(page, 'Notas');
      await page.getByText('Súper').first().click();
      const box = page.locator('.note-body-editor input[type="checkbox"]');
      await box.waitFor();
      const [b, t] = await Promise.all([box.boundingBox(), page.locator('.note-body-editor li p', { hasText: 'tomates' }).boundingBox()]);
      assert.ok(Math.abs(b.y + b.height / 2 - (t.y + t.height / 2)) <= 3, 'the box sits on its line');
      // In the theme's accent, not the system's blue.
      const [colour, accent] = await box.evaluate((el) => {
        const probe = el.parentElement.appendChild(document.createElement('i'));
        probe.style.color = 'var(--accent)';
        const accent = getComputedStyle(probe).color;
        probe.remove();
        return [getComputedStyle(el).accentColor, accent];
      });
      assert.equal(colour, accent);
      await shot(page, `details-note-${theme}`);

      await openNav(page, 'Enfoque');
      await page.getByRole('textbox', { name: 'Nuevo temporizador' }).fill('Temporizador de 5 minutos para el té 5 min');
      await page.getByRole('textbox', { name: 'Nuevo temporizador' }).press('Enter');
      const name = page.locator('.timer-line strong');
      await name.waitFor();
      assert.equal(await name.evaluate((el) => el.scrollWidth <= el.clientWidth && el.scrollHeight <= el.clientHeight), true, 'the whole name shows');
      await shot(page, `details-timer-${theme}`);

      await hostEvent(page, 'tray', 'settings');
      await page.locator('.settings-nav-row', { hasText: 'IA y voz' }).click();
      const credits = await page.getByText('Créditos:', { exact: false }).textContent();
      assert.match(credits, /dominio público\.$/);
      assert.doesNotMatch(credits, /\.\./);
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });
}

test("the calendar's add box with large text fits its view", async () => {
  const { context, page, errors } = await open('dark', { textSize: 'l' });
  try {
    await openNav(page, 'Calendario');
    await page.getByRole('button', { name: 'Agregar', exact: true }).first().click();
    const add = page.locator('.cal-add');
    await add.getByRole('radio', { name: 'Nota' }).waitFor();
    const [area, nota, box] = await Promise.all([
      page.locator('.detail-area').evaluate((el) => [el.scrollWidth, el.clientWidth]),
      add.getByRole('radio', { name: 'Nota' }).boundingBox(),
      add.boundingBox(),
    ]);
    assert.equal(area[0], area[1], 'no sideways scrolling');
    assert.ok(nota.x + nota.width <= box.x + box.width, '"Nota" inside the box');
    await shot(page, 'details-cal-add-large');
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});
