// A list in the built page: add items, edit one in its sheet, move one on the board.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync, mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { appState, openView, shots, withSession } from './session.mjs';

let session;
withSession((s) => (session = s));

const T = 1_750_000_000_000;
const seed = appState({
  data: {
    lists: { l1casa0001: { id: 'l1casa0001', name: 'Casa', type: 'tareas', icon: 'home', color: 'azul', folderId: null, order: 0, updatedAt: T } },
  },
});

/** The saved items, once the page has written a state that satisfies `ready` (saves come 300 ms after a change). */
async function savedItems(page, ready) {
  await page.waitForFunction(ready);
  return page.evaluate(() => Object.values(window.__stored.state.data.items));
}

async function shootSheet(page, scheme) {
  await page.waitForFunction((mode) => document.documentElement.dataset.mode === mode, scheme);
  mkdirSync(shots, { recursive: true });
  await page.locator('.prop-list').screenshot({ path: join(shots, `item-sheet-empty-when-${scheme}.png`) });
}

test('make items in a new list, edit one in its sheet and drag one to done on the board', async () => {
  const { context, page, errors } = await openView(session, 'main', { seed, colorScheme: 'dark', viewport: { width: 760, height: 720 } });
  try {
    await page.getByRole('button', { name: /Casa/ }).first().click();
    await page.getByText('Esta lista está vacía').waitFor();
    assert.equal(await page.locator('.empty-text').textContent(), 'Agregá tu primera tarea.');

    const add = page.getByPlaceholder('Agregar tarea…').first();
    await add.fill('Pintar la reja #casa');
    await add.press('Enter');
    // The first item replaces the empty state; the typing goes on in the add field.
    await page.keyboard.type('Comprar pintura');
    await page.keyboard.press('Enter');
    await page.locator('.item-title', { hasText: 'Comprar pintura' }).waitFor();
    assert.deepEqual(await page.locator('.item-title').allTextContents(), ['Pintar la reja', 'Comprar pintura']);
    // Escape clears the field and leaves it.
    await page.keyboard.type('a medias');
    await page.keyboard.press('Escape');
    assert.equal(await page.getByPlaceholder('Agregar tarea…').first().inputValue(), '');
    assert.equal(await page.evaluate(() => document.activeElement?.tagName), 'BODY');

    // The sheet: every change is saved at once.
    await page.locator('.item-body', { hasText: 'Pintar la reja' }).click();
    await page.getByRole('button', { name: 'Volver a Casa' }).waitFor();
    await page.getByLabel('Prioridad').selectOption('3');
    // An empty date or time says so, instead of sample digits that look like a value.
    const says = (label) => page.getByLabel(label).evaluate((input) => getComputedStyle(input.parentElement, '::after').content);
    assert.equal(await says('Fecha'), '"Sin fecha"');
    assert.deepEqual([await page.getByLabel('Hora').inputValue(), await page.getByLabel('Hora').getAttribute('placeholder')], ['', 'Sin hora']);
    await shootSheet(page, 'dark');
    await page.emulateMedia({ colorScheme: 'light' });
    await shootSheet(page, 'light');
    await page.emulateMedia({ colorScheme: 'dark' });
    await page.getByLabel('Fecha').focus();
    assert.equal(await says('Fecha'), 'none');
    await page.getByLabel('Fecha').fill('2031-01-02');
    // Digits typed into the hour move on to the minutes.
    await page.getByLabel('Hora').click();
    await page.keyboard.type('1530');
    assert.equal(await page.getByLabel('Hora').inputValue(), '15:30');
    await page.getByLabel('Agregar subtarea').fill('Lijar');
    await page.getByLabel('Agregar subtarea').press('Enter');
    // Escape leaves the subtask field, emptied, and keeps the sheet open.
    await page.getByLabel('Agregar subtarea').fill('a medias');
    await page.getByLabel('Agregar subtarea').press('Escape');
    assert.equal(await page.getByLabel('Agregar subtarea').inputValue(), '');
    assert.equal(await page.evaluate(() => document.activeElement?.tagName), 'BODY');
    assert.equal(await page.getByRole('button', { name: 'Volver a Casa' }).count(), 1);
    await page.getByRole('button', { name: 'Vincular archivo' }).click();
    await page.getByPlaceholder('Pegá el enlace del archivo (Drive, OneDrive, Dropbox, iCloud)').fill('docs.google.com/spreadsheets/d/presupuesto');
    await page.getByRole('button', { name: 'Vincular', exact: true }).click();
    await page.locator('.file-open', { hasText: 'presupuesto' }).click();
    const opened = await page.evaluate(() => window.__calls.filter((c) => c.command === 'plugin:opener|open_url').map((c) => c.args.url));
    assert.deepEqual(opened, ['https://docs.google.com/spreadsheets/d/presupuesto']);
    await page.getByRole('button', { name: 'Volver a Casa' }).click();

    const row = page.locator('.item-row', { hasText: 'Pintar la reja' });
    const chips = await row.locator('.meta-chip').allTextContents();
    assert.match(chips[0], /^jue,? 2 ene 2031 · 15:30$/); // another year's day shows its year
    assert.deepEqual(chips.slice(1), ['Urgente', '0/1', '1']);
    assert.deepEqual(await row.locator('.tag-chip').allTextContents(), ['#casa']);

    // The board: drag a card to "Hecho".
    await page.getByRole('radio', { name: 'Vista de tablero' }).click();
    const done = page.locator('.board-col', { hasText: 'Hecho' });
    await page.locator('.board-card', { hasText: 'Comprar pintura' }).dragTo(done);
    await done.locator('.board-card', { hasText: 'Comprar pintura' }).waitFor();
    assert.equal(await done.locator('h4 .count').textContent(), '1');

    const items = await savedItems(page, () => Object.values(window.__stored.state?.data?.items ?? {}).some((i) => i.status === 'done'));
    const byTitle = Object.fromEntries(items.map((i) => [i.title, i]));
    assert.deepEqual(
      { status: byTitle['Comprar pintura'].status, done: byTitle['Comprar pintura'].done },
      { status: 'done', done: true },
    );
    assert.equal(byTitle['Pintar la reja'].prio, 3);
    assert.equal(byTitle['Pintar la reja'].due, '2031-01-02');
    assert.equal(byTitle['Pintar la reja'].time, '15:30');
    assert.deepEqual(byTitle['Pintar la reja'].subs, [{ t: 'Lijar', done: false }]);
    assert.deepEqual(byTitle['Pintar la reja'].tags, ['casa']);
    assert.equal(byTitle['Pintar la reja'].files[0].provider, 'gdrive');
    const listMode = await page.evaluate(() => window.__stored.state.listMode);
    assert.deepEqual(listMode, { l1casa0001: 'board' });

    await page.getByRole('radio', { name: 'Vista de lista' }).click();
    await page.evaluate(() => document.fonts.ready);
    mkdirSync(shots, { recursive: true });
    await page.screenshot({ path: join(shots, 'list-dark.png'), animations: 'disabled' });
    assert.ok(existsSync(join(shots, 'list-dark.png')));
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});
