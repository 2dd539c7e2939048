// First run in a real browser with the fake shell: welcome, local use and the
// set-up, and quick capture in its own window.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { openView as open, shots, withSession } from './session.mjs';

let session;
withSession((s) => (session = s));

const openView = (w, options) => open(session, w, options);

async function shoot(page, name) {
  await page.evaluate(() => document.fonts.ready);
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
  mkdirSync(shots, { recursive: true });
  await page.screenshot({ path: join(shots, name), animations: 'disabled' });
}

test('the quick window sends what is typed as "quick-capture" to the list chosen, then hides itself', async () => {
  const { context, page, errors } = await openView('quick', { viewport: { width: 580, height: 132 } });
  try {
    const payload = { lists: [{ id: 'l1', name: 'Casa' }, { id: 'l2', name: 'Trabajo' }], listId: 'l1', shortcut: 'Ctrl+Alt+N', dark: true };
    await page.evaluate((p) => window.__BRISEL_INTERNALS__.invoke('plugin:event|emit', { event: 'quick-open', payload: p }), payload);
    const field = page.getByPlaceholder('¿Qué tenés que hacer?');
    await field.waitFor();
    await page.waitForFunction(() => document.activeElement?.classList.contains('quick-field'));
    await page.getByLabel('Lista').selectOption('l2');
    await shoot(page, 'quick-dark.png');
    await field.fill('Revisar el presupuesto');
    await field.press('Enter');
    await page.waitForFunction(() => window.__calls.some((c) => c.command === 'hide_quick_window'));
    const calls = await page.evaluate(() => window.__calls.filter((c) => c.command !== 'plugin:store|get'));
    const sent = calls.findIndex((c) => c.command === 'plugin:event|emit' && c.args.event === 'quick-capture');
    assert.ok(sent >= 0, JSON.stringify(calls));
    assert.deepEqual(calls[sent].args.payload, { kind: 'task', text: 'Revisar el presupuesto', listId: 'l2' });
    assert.ok(calls.findIndex((c) => c.command === 'hide_quick_window') > sent);
    assert.equal(await field.inputValue(), '');

    // The next opening brings the light mode with it.
    await page.evaluate((p) => window.__BRISEL_INTERNALS__.invoke('plugin:event|emit', { event: 'quick-open', payload: p }), { ...payload, dark: false });
    await page.waitForFunction(() => document.documentElement.dataset.mode === 'light');
    await shoot(page, 'quick-light.png');
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

describe('first run: welcome, local use and the set-up', () => {
  for (const scheme of ['dark', 'light']) {
    test(scheme, async () => {
      const { context, page, errors } = await openView('main', { colorScheme: scheme, viewport: { width: 560, height: 720 } });
      try {
        await page.getByRole('heading', { name: 'Hola, soy Brisel' }).waitFor();
        await page.waitForFunction((mode) => document.documentElement.dataset.mode === mode, scheme);
        // This build has no Google client: local use is the one way in.
        await page.getByRole('button', { name: 'Usar sin cuenta (solo este equipo)' }).waitFor();
        assert.equal(await page.getByRole('button', { name: 'Continuar con Google' }).count(), 0);
        await shoot(page, `welcome-${scheme}.png`);

        await page.getByRole('button', { name: 'Usar sin cuenta (solo este equipo)' }).click();
        await page.waitForFunction(() =>
          window.__calls.some((c) => c.command === 'set_centered_window' && c.args.width === 560 && c.args.height === 720),
        );
        const titles = ['¿Dónde querés a Brisel?', 'Elegí cómo se ve', 'Inicio y atajos', 'Creá tus primeras listas'];
        for (const [step, title] of titles.entries()) {
          await page.locator(`.setup-wizard[data-step="${step}"]`).waitFor();
          assert.equal(await page.locator('.setup-wizard .onboard-title').textContent(), title);
          assert.equal(await page.locator('.wizard-count').textContent(), `Paso ${step + 1} de 4`);
          if (step === 1) {
            // The theme card writes the setting at once and the page follows it.
            await page.getByRole('radio', { name: /^Claro/ }).click();
            await page.waitForFunction(() => document.documentElement.dataset.mode === 'light');
            await page.getByRole('radio', { name: scheme === 'dark' ? /^Oscuro/ : /^Claro/ }).click();
            await page.waitForFunction((mode) => document.documentElement.dataset.mode === mode, scheme);
          }
          await shoot(page, `wizard-${step}-${scheme}.png`);
          if (step < 3) await page.getByRole('button', { name: 'Siguiente' }).click();
        }
        await page.locator('[data-type="economia"]').click();
        await page.getByRole('button', { name: 'Crear 5 listas y empezar' }).click();
        await page.locator('.detail-area[data-view="today"]').waitFor();
        await page.waitForFunction(() => window.__stored.state?.stage === 'app');
        const saved = await page.evaluate(() => window.__stored.state);
        assert.deepEqual(
          Object.values(saved.data.lists).map((l) => l.name).sort(),
          ['Cobros', 'Recordatorios', 'Reuniones', 'Rutinas', 'Tareas'],
        );
        assert.equal(saved.localOnly, true);
        assert.equal(saved.settings.theme, scheme === 'dark' ? 'dark' : 'light');
        assert.ok(await page.getByText('¡Listo! Brisel ya está en tu pantalla').isVisible());
        assert.deepEqual(errors, []);
      } finally {
        await context.close();
      }
    });
  }
});
