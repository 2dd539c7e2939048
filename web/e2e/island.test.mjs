// The island window on its own, fed snapshots as the main window sends them:
// it sizes its window, declares its clickable parts, enters and leaves, and
// draws every mood of the mascot and its notices with their icons (screenshots
// in both colour modes); the side panel's own mascot as well.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { appState, contrast, openView, shots, withSession } from './session.mjs';

let session;
withSession((s) => (session = s));

const MOODS = ['contento', 'feliz', 'escucha', 'piensa', 'habla', 'sorpresa', 'aviso', 'concentrado', 'duerme', 'festeja', 'cansado', 'triste'];

const snapshot = (patch) => ({
  mood: 'contento', right: 'Hoy · 2', ticking: false, brk: false, open: false, show: true, front: true, dark: true, os: 'win',
  monitor: 0, glass: 1, tone: '', still: true, toasts: [], bubble: null, ...patch,
});
async function waitUntil(probe, what, timeout = 10_000) {
  for (const end = Date.now() + timeout; ; await new Promise((r) => setTimeout(r, 50))) {
    const value = await probe();
    if (value) return value;
    if (Date.now() > end) throw new Error('timed out waiting for ' + what);
  }
}
const calls = (page, command) => page.evaluate((c) => window.__calls.filter((x) => x.command === c).map((x) => x.args), command);
const send = (page, u) => page.evaluate((u) => window.__hostEvent('island-update', u), u);

test('the island sizes itself, declares its clickable parts, and hides after leaving', async () => {
  const { context, page, errors } = await openView(session, 'island', { viewport: { width: 700, height: 400 } });
  try {
    await page.waitForFunction(() => window.__calls.some((c) => c.command === 'plugin:event|emit' && c.args.event === 'island-ready'));
    await send(page, snapshot({ bubble: { kind: 'ok', key: 'ok:1', group: 'ok:1', word: 'Listo', detail: 'Tarea creada', bad: false, ms: 60000 } }));
    await page.getByRole('button', { name: 'Abrir Brisel' }).waitFor();
    await page.getByText('Tarea creada').waitFor();
    await page.waitForFunction(() => window.__calls.filter((c) => c.command === 'island_hit_areas').some((c) => c.args.rects.length === 2));
    // A still mascot leaves the island's own entry animation running: measure once it is in.
    await page.waitForFunction(() => !document.querySelector('.island-content.enter'));
    // The window follows the pill as its text settles (a font that loads late widens it).
    const fits = async () => {
      const size = (await calls(page, 'show_island')).at(-1);
      const pill = await page.locator('.island-content').boundingBox();
      return size.width === Math.ceil(pill.width) + 56 && size.height === Math.ceil(pill.height) + 44 + 8 && size;
    };
    const size = await waitUntil(fits, 'the island window to fit its pill');
    assert.equal(size.monitor, 0);
    assert.equal(size.front, true);

    await page.getByRole('button', { name: 'Abrir Brisel' }).click();
    const opens = await page.evaluate(() => window.__calls.filter((c) => c.args?.event === 'island-open').map((c) => c.args.payload));
    assert.deepEqual(opens.at(-1), { focus: true });

    await send(page, snapshot({ show: false }));
    await page.waitForFunction(() => window.__calls.some((c) => c.command === 'hide_island'));
    assert.equal(await page.locator('.island-content').count(), 0);
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

for (const dark of [true, false]) {
  const mode = dark ? 'dark' : 'light';
  test(`every mood of the mascot in the island (${mode})`, async () => {
    const { context, page, errors } = await openView(session, 'island', { viewport: { width: 700, height: 400 }, deviceScaleFactor: 3 });
    try {
      mkdirSync(shots, { recursive: true });
      // A snapshot sent before the island listens would be lost.
      await page.waitForFunction(() => window.__calls.some((c) => c.command === 'plugin:event|emit' && c.args.event === 'island-ready'));
      for (const mood of MOODS) {
        const bubble = mood === 'habla' ? { kind: 'say', key: 'say:1', group: 'ask', text: 'Tenés dos tareas para hoy.', by: 'Brisel', step: 1, keep: 60000 } : null;
        await send(page, snapshot({ mood, dark, bubble, right: mood === 'concentrado' ? '24:10' : 'Hoy · 2', ticking: mood === 'concentrado' }));
        await page.locator(`.island-pill svg.m-${mood}`).waitFor();
        await page.waitForFunction(() => !document.querySelector('.island-content.enter'));
        await page.locator('.island-content').screenshot({ path: join(shots, `island-${mood}-${mode}.png`) });
      }
      assert.equal(await page.evaluate(() => document.documentElement.dataset.mode), mode);
      // The pill is drawn in the mode's glass, its text readable on it.
      const alpha = await page.locator('.island-pill').evaluate((el) => Number(getComputedStyle(el).backgroundColor.match(/[\d.]+/g)[3] ?? 1));
      assert.equal(alpha, 1);
      assert.ok((await contrast(page, '.island-pill', '.island-pill')) >= 7, 'the pill is readable');
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });
}

const NOTICES = [
  { id: 'n1', title: 'Recordatorio: pagar la luz', body: 'Vence hoy', actions: ['Listo', 'En 10 min'] },
  { id: 'n2', title: 'Terminó el temporizador', body: 'Fideos', actions: ['Entendido'] },
  { id: 'n3', title: 'No se pudo sincronizar', body: 'Sin conexión', actions: [] },
];

for (const dark of [true, false]) {
  const mode = dark ? 'dark' : 'light';
  test(`above an open panel the island is its pill alone, 50 px tall (${mode})`, async () => {
    const { context, page, errors } = await openView(session, 'island', { viewport: { width: 700, height: 400 }, deviceScaleFactor: 2 });
    try {
      await page.waitForFunction(() => window.__calls.some((c) => c.args?.event === 'island-ready'));
      await send(page, snapshot({ dark, open: true, right: '04:59', ticking: true }));
      await page.getByRole('button', { name: 'Abrir Brisel' }).waitFor();
      await page.waitForFunction(() => !document.querySelector('.island-content.enter'));
      // Under the 58 px band the native side keeps free above the panel.
      await page.waitForFunction(() => window.__calls.filter((c) => c.command === 'show_island').at(-1)?.args.height === 50);
      assert.equal(await page.locator('.island-bubble-area').count(), 0);
      await page.screenshot({ path: join(shots, `island-open-${mode}.png`), clip: { x: 0, y: 0, width: 700, height: 60 } });
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });

  test(`notices in the island show their icons (${mode})`, async () => {
    const { context, page, errors } = await openView(session, 'island', { viewport: { width: 700, height: 600 }, deviceScaleFactor: 2 });
    try {
      await page.waitForFunction(() => window.__calls.some((c) => c.args?.event === 'island-ready'));
      await send(page, snapshot({ dark, still: false, toasts: NOTICES }));
      await page.locator('.island-content .toast-card').nth(2).waitFor();
      await page.waitForFunction(() => !document.querySelector('.island-content.enter'));
      const cards = await page.locator('.island-content .toast-card').evaluateAll((els) =>
        els.map((el) => [el.querySelector('strong').textContent, el.querySelectorAll('.notice-icon svg path').length > 0]));
      assert.deepEqual(cards, NOTICES.map((n) => [n.title, true]));
      await page.locator('.island-content').screenshot({ path: join(shots, `island-notices-${mode}.png`) });
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });

  test(`the side panel shows the mascot at its head (${mode})`, async () => {
    const { context, page, errors } = await openView(session, 'main', {
      seed: appState({ settings: { theme: mode } }),
      viewport: { width: 1100, height: 720 },
      deviceScaleFactor: 2,
    });
    try {
      const mascot = page.locator('.nav-head svg.bsl.bsl-anchor');
      await mascot.waitFor();
      assert.equal(await mascot.getAttribute('aria-label'), 'Brisel');
      assert.match(await mascot.getAttribute('class'), /\bm-(contento|duerme)\b/);
      await page.locator('.nav-head').screenshot({ path: join(shots, `panel-mascot-${mode}.png`) });
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });
}
