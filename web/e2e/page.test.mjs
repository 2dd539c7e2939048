// The built page in a real browser, with a fake desktop shell in place.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync, mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { addFakeHost } from './fakeHost.mjs';
import { appState, openView as open, shots, withSession } from './session.mjs';

let session;
withSession((s) => (session = s));

const openView = (w, options) => open(session, w, options);

describe('each window mounts its view', () => {
  for (const w of ['main', 'quick', 'popup', 'island', 'toasts']) {
    test(w, async () => {
      const { context, page, errors } = await openView(w);
      try {
        assert.equal(await page.evaluate(() => document.documentElement.dataset.window), w);
        assert.equal(await page.evaluate(() => document.documentElement.dataset.platform), 'win');
        assert.ok(await page.evaluate(() => document.getElementById('root').childElementCount > 0));
        assert.deepEqual(errors, []);
      } finally {
        await context.close();
      }
    });
  }
});

test('on first run the main window asks the shell for a centred 560×640 window', async () => {
  const { context, page } = await openView('main');
  try {
    await page.waitForFunction(() => window.__calls.some((c) => c.command === 'set_centered_window'));
    const calls = await page.evaluate(() => window.__calls);
    const layout = calls.filter((c) => c.command === 'set_centered_window' || c.command === 'set_panel_layout');
    assert.deepEqual(layout[0], { command: 'set_centered_window', args: { width: 560, height: 640 } });
    assert.ok(!calls.some((c) => c.command === 'set_panel_layout'));
    assert.ok(calls.some((c) => c.command === 'plugin:store|load'));
  } finally {
    await context.close();
  }
});

test('in the app stage: global shortcuts (toggle, quick capture, voice), the panel layout and the start-up head starts', async () => {
  const registered = (calls) => calls.filter((c) => c.command === 'plugin:global-shortcut|register').flatMap((c) => c.args.shortcuts);
  const first = await openView('main');
  try {
    await first.page.waitForFunction(() => window.__calls.some((c) => c.command === 'set_centered_window'));
    assert.deepEqual(registered(await first.page.evaluate(() => window.__calls)), []);
  } finally {
    await first.context.close();
  }
  const { context, page, errors } = await openView('main', { seed: appState() });
  try {
    await page.waitForFunction(() => window.__calls.filter((c) => c.command === 'plugin:global-shortcut|register').length === 3);
    const calls = await page.evaluate(() => window.__calls);
    assert.deepEqual(registered(calls).sort(), ['CommandOrControl+Alt+B', 'CommandOrControl+Alt+N', 'CommandOrControl+Alt+V']);
    // It opens on Today: the navigation plus the detail area.
    const { layout } = calls.find((c) => c.command === 'set_panel_layout').args;
    assert.equal(layout.width, layout.reserve + 440);
    // Head starts once loaded: the recogniser is asked about (the fake one is not installed) and the apps are listed.
    await page.waitForFunction(() => window.__calls.some((c) => c.command === 'list_apps'));
    const later = await page.evaluate(() => window.__calls.map((c) => c.command));
    assert.ok(later.includes('vosk_status') && !later.includes('vosk_preload'));
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

test('the palette finds "Ir a Hoy" for "hoy" and Enter opens Today', async () => {
  // In the desktop host the palette opens in the popup window, beside the panel.
  const { context, page, errors } = await openView('main', { seed: appState(), viewport: { width: 800, height: 700 } });
  const popup = await context.newPage();
  try {
    await addFakeHost(popup);
    await popup.goto(session.server.url + '?w=popup');
    await page.locator('.search-box, [aria-label="Buscar"]').first().click();
    const field = popup.getByPlaceholder('Buscar notas, tareas, listas o acciones');
    await field.fill('hoy');
    const selected = popup.locator('.palette-entry[aria-selected="true"]');
    assert.equal(await selected.locator('.palette-label').textContent(), 'Ir a Hoy');
    await field.fill('zzzz');
    await popup.getByText('Sin resultados').waitFor();
    await field.fill('hoy');
    await field.press('Enter');
    await popup.waitForFunction(() => window.__calls.some((c) => c.command === 'hide_popup'));
    await page.getByRole('heading', { name: 'Hoy' }).first().waitFor();
    assert.equal(await page.locator('.palette').count(), 0);
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

describe('screenshots of the main window', () => {
  for (const scheme of ['dark', 'light']) {
    test(scheme, async () => {
      const { context, page } = await openView('main', { colorScheme: scheme, viewport: { width: 560, height: 640 } });
      try {
        await page.waitForFunction((mode) => document.documentElement.dataset.mode === mode, scheme);
        await page.evaluate(() => document.fonts.ready);
        await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
        mkdirSync(shots, { recursive: true });
        await page.screenshot({ path: join(shots, `main-${scheme}.png`), animations: 'disabled' });
        assert.ok(existsSync(join(shots, `main-${scheme}.png`)));
      } finally {
        await context.close();
      }
    });
  }
});

// Without a compositing manager nothing shows through a translucent window:
// the light glass is drawn solid, and follows the screen when that changes.
test('without compositing the glass is opaque, in the light and the dark theme', async () => {
  const panelLook = (page) =>
    page.evaluate(() => {
      const style = getComputedStyle(document.querySelector('.panel'));
      return { opaque: document.documentElement.classList.contains('opaque-glass'), background: style.backgroundColor, blur: style.backdropFilter };
    });
  for (const theme of ['light', 'dark']) {
    const { context, page, errors } = await openView('main', { seed: appState({ settings: { theme } }), composited: false });
    try {
      await page.locator('.panel').waitFor();
      const look = await panelLook(page);
      assert.equal(look.opaque, true);
      assert.match(look.background, /^rgb\(\d+, \d+, \d+\)$/, `${theme}: ${look.background}`);
      assert.equal(look.blur, 'none');
      await page.evaluate(() => window.__hostEvent('shell:composited', { composited: true }));
      const composited = await panelLook(page);
      assert.equal(composited.opaque, false);
      assert.match(composited.background, /^rgba\(/);
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  }
});
