// The assistant in the built page: an order typed in the ask bar is carried
// out and its outcome shows in the bubble beside the panel's mascot.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { appState, openView, withSession } from './session.mjs';

let session;
withSession((s) => (session = s));

const AT = new Date(2026, 2, 10, 11, 0).getTime();
const tareas = { id: 'ltareas01', name: 'Tareas', type: 'tareas', icon: 'listTodo', color: 'violeta', folderId: null, order: 0, updatedAt: AT };

/** The main window with one task list, an order typed in its ask bar. */
async function typeOrder(order, options = {}) {
  const opened = await openView(session, 'main', {
    seed: appState({ data: { lists: { [tareas.id]: tareas } } }),
    viewport: { width: 900, height: 700 },
    ...options,
  });
  const field = opened.page.getByRole('textbox', { name: 'Pedile algo a Brisel' });
  await field.fill(order);
  await field.press('Enter');
  return { ...opened, field, bubble: opened.page.locator('.panel-bubble .speech-bubble') };
}

test('typing an order in the ask bar creates the task and shows the outcome', async () => {
  const { context, page, errors, field, bubble } = await typeOrder('anotá comprar pan');
  try {
    await bubble.waitFor();
    assert.equal(await bubble.textContent(), '✓ Anotado · Comprar pan · en Tareas');
    assert.equal(await field.inputValue(), '');
    await page.waitForFunction(() => Object.values(window.__stored.state?.data?.items ?? {}).length === 1);
    const saved = await page.evaluate(() => Object.values(window.__stored.state.data.items)[0]);
    assert.equal(saved.title, 'Comprar pan');
    assert.equal(saved.listId, tareas.id);
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

test('a question about the time is answered in the bubble without any AI', async () => {
  const { context, errors, field, bubble } = await typeOrder('¿qué hora es?', { clock: AT });
  try {
    await bubble.locator('.bubble-text').waitFor();
    assert.equal(await bubble.locator('.bubble-text').textContent(), 'Son las 11:00.');
    assert.equal(await bubble.locator('small').textContent(), 'Brisel');
    assert.equal(await field.inputValue(), '');
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

test('an order it does not understand offers to keep it as a task', async () => {
  const { context, errors, field, bubble } = await typeOrder('llamar a <b>Ana</b>');
  try {
    await bubble.getByText('No entendí la orden').waitFor();
    assert.equal(await field.inputValue(), 'llamar a <b>Ana</b>');
    await bubble.getByRole('button', { name: 'Guardar como tarea' }).click();
    await bubble.getByText('Anotado').waitFor();
    assert.equal(await bubble.textContent(), '✓ Anotado · llamar a <b>Ana</b> · en Tareas');
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

test('a very long order keeps the bubble a few lines tall and the navigation in view', async () => {
  const { context, page, errors, bubble } = await typeOrder('anotá ' + 'palabra '.repeat(2500));
  try {
    await bubble.getByText('Anotado').waitFor();
    const height = (await bubble.boundingBox()).height;
    assert.ok(height < 140, `bubble ${height} px tall`);
    const nav = await page.getByRole('navigation', { name: 'Navegación de Brisel' }).boundingBox();
    assert.ok(nav.y >= 0 && nav.y + nav.height <= 700, `navigation at ${nav.y}..${nav.y + nav.height}`);
    await page.waitForFunction(() => Object.values(window.__stored.state?.data?.items ?? {}).length === 1);
    assert.equal(await page.evaluate(() => Object.values(window.__stored.state.data.items)[0].title.length), 500);
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

const storedState = (page) => page.evaluate(() => window.__stored.state);

test('quiet hours "hasta el mediodía" hold until 12:00, and nothing is written down', async () => {
  const { context, page, errors, bubble } = await typeOrder('no me molestes hasta el mediodía', { clock: AT });
  try {
    await bubble.getByText('No molestar').waitFor();
    assert.equal(await bubble.textContent(), '✓ No molestar · Hasta las 12:00. Los avisos te esperan en la campanita.');
    await page.waitForFunction(() => window.__stored.state?.settings?.quietUntil > 0);
    const saved = await storedState(page);
    assert.equal(saved.settings.quietUntil, new Date(2026, 2, 10, 12, 0).getTime());
    assert.deepEqual(Object.values(saved.data.items ?? {}), []);
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

test('two orders in one sentence are not understood and neither is carried out', async () => {
  const compras = { ...tareas, id: 'lcompras1', name: 'Compras', order: 1 };
  const { context, page, errors, bubble } = await typeOrder('abrí compras y agregá leche', {
    seed: appState({ data: { lists: { [tareas.id]: tareas, [compras.id]: compras } } }),
  });
  try {
    await bubble.getByText('No entendí la orden').waitFor();
    await bubble.getByRole('button', { name: 'Guardar como tarea' }).waitFor();
    assert.equal(await page.getByRole('heading', { name: 'Compras' }).count(), 0);
    assert.deepEqual(Object.values((await storedState(page))?.data?.items ?? {}), []);
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});
