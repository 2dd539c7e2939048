// The calendar and focus views in the built page at a fixed moment: moving an
// item by drag and drop in the week and day layouts with undo, starting a
// focus block and a timer, and pictures of every layout.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { appState, itemRecord, listRecord, openView, shots, withSession } from './session.mjs';

let session;
withSession((s) => (session = s));

const ZONE = 'America/Argentina/Buenos_Aires';
// Tuesday 2026-12-15, 10:30 in Buenos Aires (UTC-3).
const T = Date.UTC(2026, 11, 15, 13, 30);
const list = (...args) => listRecord(T, ...args);
const item = (...args) => itemRecord(T, '2026-12-15', ...args);
const seed = appState({
  data: {
    lists: {
      l1casa0001: list('l1casa0001', 'Casa', 'tareas', 'azul', 0),
      l2reun0001: list('l2reun0001', 'Reuniones', 'reuniones', 'violeta', 1),
      l3rut00001: list('l3rut00001', 'Hábitos', 'rutinas', 'verde', 2),
    },
    items: {
      i1: item('i1', 'l2reun0001', 'Daily', { time: '09:30' }),
      i2: item('i2', 'l1casa0001', 'Pagar expensas', { due: '2026-12-17' }),
      i3: item('i3', 'l1casa0001', 'Comprar focos', { due: '2026-12-18', status: 'done', done: true }),
      i4: item('i4', 'l3rut00001', 'Caminar', { repeat: 'Diaria', goal: 1, counts: {} }),
    },
    notes: {
      n1: { id: 'n1', title: 'Ideas del viaje', html: '', pinned: false, listId: null, files: [], device: 'mac', createdAt: T, updatedAt: T, day: '2026-12-16' },
    },
  },
});

/** Opens a view from the side navigation. */
const openNav = (page, label) => page.locator('.nav-item', { has: page.locator('.nav-label', { hasText: new RegExp(`^${label}$`) }) }).first().click();

const stored = (page, id) => page.evaluate((id) => window.__stored.state?.data.items[id] ?? null, id);
const column = (page, day) => page.locator(`.cal-col[data-day="${day}"]`);

test('moving an item between days and hours, and undoing it', async () => {
  const { context, page, errors } = await openView(session, 'main', { seed, clock: T, timezoneId: ZONE, viewport: { width: 1100, height: 860 } });
  try {
    await openNav(page, 'Calendario');
    await page.locator('.cal-view .detail-title', { hasText: /^Esta semana$/ }).waitFor();
    assert.equal(await page.locator('.cal-view .eyebrow').textContent(), '14 al 20 de diciembre');
    assert.deepEqual(await column(page, '2026-12-15').locator('.cal-entry-title').allTextContents(), ['Daily']);
    assert.deepEqual(await column(page, '2026-12-16').locator('.cal-entry-title').allTextContents(), ['Ideas del viaje']);

    // A week column keeps the time.
    await column(page, '2026-12-15').locator('.cal-entry', { hasText: 'Daily' }).dragTo(column(page, '2026-12-19'));
    await page.getByText('«Daily» pasó al sábado 19 de diciembre').waitFor();
    await page.waitForFunction(() => window.__stored.state?.data.items.i1.due === '2026-12-19');
    assert.equal((await stored(page, 'i1')).time, '09:30');
    await page.getByRole('button', { name: 'Deshacer' }).click();
    await column(page, '2026-12-15').locator('.cal-entry', { hasText: 'Daily' }).waitFor();

    // An hour row of the day layout sets the time.
    await page.getByRole('radio', { name: 'Día' }).click();
    await page.locator('.cal-view .detail-title', { hasText: /^Hoy$/ }).waitFor();
    await page.locator('.cal-hour[data-hour="09:00"] .cal-entry', { hasText: 'Daily' }).dragTo(page.locator('.cal-hour[data-hour="14:00"]'));
    await page.getByText('«Daily» pasó a hoy a las 14:00').waitFor();
    await page.locator('.cal-hour[data-hour="14:00"] .cal-entry', { hasText: 'Daily' }).waitFor();
    await page.getByRole('button', { name: 'Deshacer' }).click();
    await page.locator('.cal-hour[data-hour="09:00"] .cal-entry', { hasText: 'Daily' }).waitFor();
    await page.waitForFunction(() => window.__stored.state?.data.items.i1.time === '09:30');

    // A click on an hour row opens the add popover there; Escape closes it.
    await page.locator('.cal-hour[data-hour="11:00"]').click({ position: { x: 200, y: 10 } });
    const popover = page.getByRole('dialog', { name: 'Agregar algo al martes 15 de diciembre' });
    const focused = () => page.waitForFunction(() => document.activeElement?.getAttribute('placeholder') === 'Qué querés agregar');
    await focused();
    assert.equal(await page.locator('.cal-hour.picked').getAttribute('data-hour'), '11:00');
    await page.keyboard.press('Escape');
    await popover.waitFor({ state: 'detached' });
    await page.locator('.cal-hour[data-hour="11:00"]').click({ position: { x: 200, y: 10 } });
    await focused();
    await page.keyboard.type('Llamar al banco');
    await page.keyboard.press('Enter');
    await page.locator('.cal-hour[data-hour="11:00"] .cal-entry', { hasText: 'Llamar al banco' }).waitFor();
    assert.equal(await page.locator('.cal-hour[data-hour="11:00"] .cal-entry small').textContent(), '11:00 · Recordatorios');
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

test('starting a focus block and a timer from the focus view', async () => {
  const { context, page, errors } = await openView(session, 'main', { seed, clock: T, timezoneId: ZONE, viewport: { width: 1100, height: 860 } });
  try {
    await openNav(page, 'Enfoque');
    await page.getByRole('radio', { name: '15 min' }).click();
    await page.getByRole('button', { name: 'Empezar' }).click();
    await page.getByRole('button', { name: 'Pausar' }).waitFor();
    await page.clock.runFor(3000);
    await page.locator('.focus-clock', { hasText: '14:57' }).waitFor();
    await page.locator('.nav-item .timer-badge', { hasText: '14:57' }).waitFor();

    const field = page.getByRole('textbox', { name: 'Nuevo temporizador' });
    await field.fill('Fideos');
    await field.press('Enter');
    await page.getByText('Poné un nombre y los minutos').waitFor();
    assert.equal(await field.inputValue(), 'Fideos');
    await field.fill('Té 10 min');
    await field.press('Enter');
    await page.locator('.timer-row', { hasText: 'Té' }).waitFor();
    assert.equal(await field.inputValue(), '');
    await page.clock.runFor(2000);
    await page.locator('.timer-row .timer-clock', { hasText: '09:58' }).waitFor();
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

for (const scheme of ['dark', 'light']) {
  test(`pictures of the three layouts and the focus view (${scheme})`, async () => {
    const { context, page, errors } = await openView(session, 'main', { seed, clock: T, timezoneId: ZONE, colorScheme: scheme, viewport: { width: 1000, height: 820 } });
    try {
      mkdirSync(shots, { recursive: true });
      await openNav(page, 'Calendario');
      await page.locator('.cal-week').waitFor();
      await page.screenshot({ path: join(shots, `calendar-week-${scheme}.png`) });
      await page.getByRole('radio', { name: 'Mes' }).click();
      await page.locator('.cal-view .detail-title', { hasText: /^Diciembre de 2026$/ }).waitFor();
      assert.equal(await page.locator('.cal-cell').count(), 35);
      await page.getByRole('button', { name: 'Miércoles 16 de diciembre, una cosa' }).waitFor();
      await page.screenshot({ path: join(shots, `calendar-month-${scheme}.png`) });
      await page.getByRole('radio', { name: 'Día' }).click();
      await page.locator('.cal-hours').waitFor();
      await page.screenshot({ path: join(shots, `calendar-day-${scheme}.png`) });
      // The add popover from an hour row, its hour typed as digits.
      await page.locator('.cal-hour[data-hour="11:00"]').click({ position: { x: 300, y: 10 } });
      await page.getByLabel('Qué querés agregar').fill('Llamar al banco');
      const hour = page.locator('input[aria-label="Hora"]');
      await hour.click();
      await page.keyboard.press('ControlOrMeta+a');
      await page.keyboard.type('1530');
      assert.equal(await hour.inputValue(), '15:30');
      await page.screenshot({ path: join(shots, `calendar-add-${scheme}.png`) });
      await page.keyboard.press('Escape');
      await openNav(page, 'Enfoque');
      await page.locator('.focus-ring').waitFor();
      await page.screenshot({ path: join(shots, `focus-${scheme}.png`) });
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });
}
