// Today in the built page at a fixed moment: the agenda with its now line,
// what is due, the routines and the quick add.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { appState, itemRecord, listRecord, openView, shots, withSession } from './session.mjs';

let session;
withSession((s) => (session = s));

const ZONE = 'America/Argentina/Buenos_Aires';
// Tuesday 2026-03-10, 13:05 in Buenos Aires (UTC-3).
const T = Date.UTC(2026, 2, 10, 16, 5);
const DAY = '2026-03-10';
const list = (...args) => listRecord(T, ...args);
const item = (...args) => itemRecord(T, DAY, ...args);
const seed = appState({
  data: {
    lists: {
      l1reun0001: list('l1reun0001', 'Reuniones', 'reuniones', 'violeta', 0),
      l2casa0001: list('l2casa0001', 'Casa', 'tareas', 'azul', 1),
      l3rut00001: list('l3rut00001', 'Hábitos', 'rutinas', 'verde', 2),
    },
    items: {
      i1: item('i1', 'l1reun0001', 'Daily', { time: '15:00', link: 'https://meet.example/x' }),
      i2: item('i2', 'l1reun0001', 'Con Juan', { time: '09:00' }),
      i3: item('i3', 'l1reun0001', 'Almuerzo de equipo', { time: '12:30' }),
      i4: item('i4', 'l2casa0001', 'Pagar expensas', { prio: 3 }),
      i5: item('i5', 'l2casa0001', 'Llamar al plomero', { due: '2026-03-02' }),
      i6: item('i6', 'l3rut00001', 'Caminar', { repeat: 'Diaria', goal: 1, counts: {} }),
    },
  },
});

for (const scheme of ['dark', 'light']) {
  test(`Today at 13:05 (${scheme})`, async () => {
    const { context, page, errors } = await openView(session, 'main', { seed, clock: T, timezoneId: ZONE, colorScheme: scheme, viewport: { width: 760, height: 860 } });
    try {
      // The panel opens on Today.
      await page.locator('.today-view .detail-title', { hasText: /^Buenas tardes$/ }).waitFor();
      assert.equal(await page.locator('.today-view .eyebrow').textContent(), 'martes, 10 de marzo');
      assert.deepEqual(await page.locator('.summary-chip').allTextContents(), ['2 pendientes', '3 reuniones']);
      const agenda = await page.locator('.agenda > *').evaluateAll((rows) =>
        rows.map((r) => (r.classList.contains('now-line') ? r.textContent : r.querySelector('strong').textContent + (r.classList.contains('past') ? ' (pasada)' : ''))),
      );
      assert.deepEqual(agenda, ['Con Juan (pasada)', 'Almuerzo de equipo (pasada)', 'Ahora · 13:05', 'Daily']);
      assert.equal(await page.locator('.agenda-entry', { hasText: 'Daily' }).locator('small').textContent(), 'Reuniones · Videollamada');
      assert.deepEqual(await page.locator('.today-view .item-row .item-title').allTextContents(), ['Llamar al plomero', 'Pagar expensas', 'Caminar']);
      mkdirSync(shots, { recursive: true });
      await page.screenshot({ path: join(shots, `today-${scheme}.png`) });

      if (scheme === 'dark') {
        // A blank text shakes the field; a real one goes to the chosen list, due today.
        const field = page.getByPlaceholder('Escribí algo para hoy…');
        await page.getByRole('button', { name: 'Agregar', exact: true }).click();
        assert.match(await field.getAttribute('class'), /shake/);
        await field.fill('  Comprar focos ');
        await field.press('Enter');
        await page.getByText('Agregado a Casa').waitFor();
        assert.equal(await field.inputValue(), '');
        await page.locator('.today-view .item-title', { hasText: 'Comprar focos' }).waitFor();
        await page.waitForFunction(() => Object.values(window.__stored.state?.data.items ?? {}).some((i) => i.title === 'Comprar focos'));
        const made = await page.evaluate(() => Object.values(window.__stored.state.data.items).find((i) => i.title === 'Comprar focos'));
        assert.deepEqual([made.listId, made.due], ['l2casa0001', DAY]);
      }
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });
}
