// Notes in the built page: the list, an open note with its formatting bar,
// the body's saving, and stored HTML that must load inert.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { appState, openView, shots, withSession } from './session.mjs';

let session;
withSession((s) => (session = s));

const T = 1_750_000_000_000;
const note = (id, fields) => ({ id, title: '', html: '', pinned: false, listId: null, files: [], device: 'mac', createdAt: T, updatedAt: T, ...fields });
const seed = appState({
  data: {
    lists: { l1casa0001: { id: 'l1casa0001', name: 'Casa', type: 'tareas', icon: 'home', color: 'azul', folderId: null, order: 0, updatedAt: T } },
    notes: {
      n1plan0001: note('n1plan0001', { title: 'Plan del viaje', html: '<h2>Ruta</h2><p>Salta y <strong>Jujuy</strong></p>', pinned: true, tags: ['viajes'], updatedAt: T - 5000 }),
      n2trap0001: note('n2trap0001', {
        title: 'Pegado de afuera',
        html: '<p>Hola<img src="x" onerror="window.__ran = 1"></p><script>window.__ran = 2</script><p><a href="javascript:window.__ran=3">enlace</a> <span onclick="window.__ran=4">fin</span></p>',
        device: 'win',
      }),
    },
  },
});

const storedNote = (page, id) => page.evaluate((id) => window.__stored.state?.data.notes[id] ?? null, id);

/** Opens a view from the side navigation. */
export async function openNav(page, label) {
  await page.locator('.nav-item', { has: page.locator('.nav-label', { hasText: new RegExp(`^${label}$`) }) }).first().click();
}

async function openNote(page, title) {
  await page.locator('.note-card', { hasText: title }).click();
  await page.locator('.note-body-editor').waitFor();
}

test('the notes list, and a stored note with a script, a handler and a script link loads inert', async () => {
  const { context, page, errors } = await openView(session, 'main', { seed, colorScheme: 'dark', viewport: { width: 760, height: 760 } });
  try {
    await openNav(page, 'Notas');
    await page.getByText('2 notas').waitFor();
    assert.deepEqual(await page.locator('.note-card-head strong').allTextContents(), ['Plan del viaje', 'Pegado de afuera']);
    mkdirSync(shots, { recursive: true });
    await page.screenshot({ path: join(shots, 'notes-dark.png') });

    await openNote(page, 'Pegado de afuera');
    const body = page.locator('.note-body-editor');
    await body.getByText('enlace').waitFor();
    assert.equal(await body.locator('img, script, [onerror], [onclick]').count(), 0);
    assert.equal(await body.locator('a').count(), 0);
    assert.equal(await page.evaluate(() => window.__ran ?? null), null);
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

test('opening and leaving a note without typing writes nothing; typing then leaving at once still saves', async () => {
  const { context, page, errors } = await openView(session, 'main', { seed, colorScheme: 'light', viewport: { width: 760, height: 760 } });
  try {
    await openNav(page, 'Notas');
    await page.screenshot({ path: join(shots, 'notes-light.png') });
    await openNote(page, 'Plan del viaje');
    await page.getByText(/^Guardado · /).waitFor();
    await page.screenshot({ path: join(shots, 'note-light.png') });
    await page.getByRole('button', { name: 'Volver a Notas' }).click();
    await openNote(page, 'Pegado de afuera');
    await page.getByRole('button', { name: 'Volver a Notas' }).click();
    await page.getByText('2 notas').waitFor();
    // A write of the note would have reached the saved file by now (400 ms, then 300 ms).
    await page.waitForTimeout(900);
    assert.equal(await page.evaluate((seeded) => window.__stored.state?.data?.notes?.n1plan0001?.updatedAt ?? seeded, T - 5000), T - 5000);

    await openNote(page, 'Plan del viaje');
    await page.locator('.note-body-editor p').click();
    await page.keyboard.press('End');
    await page.keyboard.type(' y Tucumán');
    await page.getByText('Guardando…').waitFor();
    await page.getByRole('button', { name: 'Volver a Notas' }).click();
    await page.waitForFunction(() => window.__stored.state?.data.notes.n1plan0001.html.includes('Tucumán'));
    const saved = await storedNote(page, 'n1plan0001');
    assert.equal(saved.html, '<h2>Ruta</h2><p>Salta y <strong>Jujuy y Tucumán</strong></p>');
    assert.ok(saved.updatedAt > T - 5000);
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

test('the formatting bar, the link form, nested tasks and the 400 ms save', async () => {
  const { context, page, errors } = await openView(session, 'main', { seed, colorScheme: 'dark', viewport: { width: 760, height: 860 } });
  try {
    await openNav(page, 'Notas');
    await page.getByRole('button', { name: 'Nueva nota' }).first().click();
    const title = page.getByPlaceholder('Sin título');
    await title.waitFor();
    await page.waitForFunction(() => document.activeElement?.classList.contains('note-title-field'));
    await page.keyboard.type('Compras');
    await page.keyboard.press('Enter');
    const body = page.locator('.note-body-editor');
    await page.waitForFunction(() => document.activeElement?.classList.contains('note-body-editor'));

    const tool = (name) => page.getByRole('button', { name, exact: true });
    await tool('Título').click();
    await page.keyboard.type('Lista');
    assert.equal(await tool('Título').getAttribute('aria-pressed'), 'true');
    await page.keyboard.press('Enter');
    await tool('Negrita').click();
    await page.keyboard.type('pan');
    await tool('Negrita').click();
    await page.keyboard.type(' y ');
    for (const name of ['Cursiva', 'Subrayado', 'Tachado', 'Resaltar']) await tool(name).click();
    await page.keyboard.type('leche');
    for (const name of ['Cursiva', 'Subrayado', 'Tachado', 'Resaltar']) assert.equal(await tool(name).getAttribute('aria-pressed'), 'true', name);
    assert.equal(await body.locator('p strong').textContent(), 'pan');
    for (const tag of ['em', 'u', 's', 'mark']) assert.equal(await body.locator('p ' + tag).textContent(), 'leche', tag);

    // A task list whose second item nests under the first.
    await page.keyboard.press('Enter');
    await tool('Quitar formato').isHidden();
    await tool('Lista de tareas').click();
    await page.keyboard.type('Verdulería');
    await page.keyboard.press('Enter');
    await page.keyboard.press('Tab');
    await page.keyboard.type('tomates');
    assert.equal(await body.locator('ul[data-type="taskList"] > li ul[data-type="taskList"] > li', { hasText: 'tomates' }).count(), 1);
    await page.keyboard.press('Enter');
    await page.keyboard.press('Enter');
    await page.keyboard.press('Enter');
    await page.keyboard.press('Enter');
    await tool('Subtítulo').click();
    await page.keyboard.type('Notas');
    await page.keyboard.press('Enter');
    await tool('Lista con viñetas').click();
    await page.keyboard.type('uno');
    await page.keyboard.press('Enter');
    await page.keyboard.press('Enter');
    await tool('Lista numerada').click();
    await page.keyboard.type('dos');
    await page.keyboard.press('Enter');
    await page.keyboard.press('Enter');

    // "Más formatos": a quote, then a line; each choice closes the row.
    await tool('Más formatos').click();
    await tool('Cita').click();
    await page.keyboard.type('dicho');
    assert.equal(await tool('Cita').count(), 0);
    await tool('Más formatos').click();
    await tool('Línea divisoria').click();

    // The link form on a selected word: the https:// prefix, then removal.
    await page.keyboard.type('ver sitio');
    await page.keyboard.down('Shift');
    for (let i = 0; i < 5; i++) await page.keyboard.press('ArrowLeft');
    await page.keyboard.up('Shift');
    await tool('Enlace').click();
    await page.getByPlaceholder('https://').fill('ejemplo.com/a');
    await page.getByRole('button', { name: 'Aplicar' }).click();
    const link = body.locator('a', { hasText: 'sitio' });
    assert.equal(await link.getAttribute('href'), 'https://ejemplo.com/a');

    // A plain click places the caret; Ctrl with the click opens the address outside.
    const opened = () => page.evaluate(() => window.__calls.filter((c) => c.command === 'plugin:opener|open_url').map((c) => c.args.url));
    await link.click();
    assert.deepEqual(await opened(), []);
    await link.click({ modifiers: ['Control'] });
    assert.deepEqual(await opened(), ['https://ejemplo.com/a']);

    await page.waitForFunction(() => Object.values(window.__stored.state?.data.notes ?? {}).some((n) => n.title === 'Compras' && n.html.includes('ejemplo.com')));
    await page.getByText(/^Guardado · /).waitFor();
    const html = await page.evaluate(() => Object.values(window.__stored.state.data.notes).find((n) => n.title === 'Compras').html);
    for (const part of ['<h2>Lista</h2>', '<h3>Notas</h3>', '<ul><li><p>uno</p></li></ul>', '<ol><li><p>dos</p></li></ol>', '<blockquote><p>dicho</p><hr>', 'data-type="taskList"', '<li data-checked="false" data-type="taskItem"><label><input type="checkbox"><span></span></label><div><p>tomates</p>']) {
      assert.ok(html.includes(part), `${part} in ${html}`);
    }
    await page.screenshot({ path: join(shots, 'note-dark.png') });

    await link.click();
    await tool('Enlace').click();
    assert.equal(await page.getByPlaceholder('https://').inputValue(), 'https://ejemplo.com/a');
    await page.getByPlaceholder('https://').fill('');
    await page.getByRole('button', { name: 'Aplicar' }).click();
    assert.equal(await body.locator('a').count(), 0);

    // "Quitar formato" turns the block back into a plain paragraph.
    await body.locator('h2').click();
    await tool('Más formatos').click();
    await tool('Quitar formato').click();
    assert.equal(await body.locator('h2').count(), 0);
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

test("a note's list, date and menu", async () => {
  const { context, page, errors } = await openView(session, 'main', { seed, viewport: { width: 760, height: 760 } });
  try {
    await openNav(page, 'Notas');
    await openNote(page, 'Plan del viaje');
    await page.getByRole('button', { name: 'Vincular a una lista' }).click();
    await page.getByRole('menuitemradio', { name: 'Casa' }).click();
    await page.locator('.note-list-chip', { hasText: 'Casa' }).waitFor();
    await page.getByRole('button', { name: 'Poner fecha' }).click();
    await page.getByLabel('Fecha de la nota').fill('2031-01-02');
    await page.locator('.note-day-chip', { hasText: /2 ene/ }).waitFor();
    await page.waitForFunction(() => window.__stored.state?.data.notes.n1plan0001.day === '2031-01-02');
    assert.equal((await storedNote(page, 'n1plan0001')).listId, 'l1casa0001');
    await page.getByRole('button', { name: 'Quitar la fecha' }).click();
    await page.getByRole('button', { name: 'Poner fecha' }).waitFor();

    await page.getByRole('button', { name: 'Desfijar' }).click();
    await page.getByRole('button', { name: 'Fijar', exact: true }).waitFor();
    await page.getByRole('button', { name: 'Más opciones' }).click();
    await page.getByRole('menuitem', { name: 'Mover a la papelera' }).click();
    await page.getByText('Nota movida a la papelera').waitFor();
    await page.getByText('1 nota', { exact: true }).waitFor();
    await page.getByRole('button', { name: 'Deshacer' }).click();
    await page.getByText('2 notas').waitFor();
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});
