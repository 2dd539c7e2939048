// The mascot's bubble in the panel, in Chromium: it stands beside the panel's
// mascot (screenshots in both themes), a new order's outcome shows even while
// a finished timer's notice waits unread, and a still mascot stops only its
// own animations.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { appState, openView, shots, withSession } from './session.mjs';

let session;
withSession((s) => (session = s));

const AT = new Date(2026, 2, 10, 11, 0).getTime();
const tareas = { id: 'ltareas01', name: 'Tareas', type: 'tareas', icon: 'listTodo', color: 'violeta', folderId: null, order: 0, updatedAt: AT };
const seed = (settings = {}) => appState({ data: { lists: { [tareas.id]: tareas } }, settings });

async function order(page, text) {
  const field = page.getByRole('textbox', { name: 'Pedile algo a Brisel' });
  await field.fill(text);
  await field.press('Enter');
}

const bubble = (page) => page.locator('.panel-bubble .speech-bubble');

for (const scheme of ['dark', 'light']) {
  test(`the bubble stands beside the panel's mascot (${scheme})`, async () => {
    const { context, page, errors } = await openView(session, 'main', { seed: seed(), colorScheme: scheme, viewport: { width: 760, height: 640 }, deviceScaleFactor: 2 });
    try {
      await order(page, '¿qué hora es?');
      await page.locator('.panel-bubble .speech-bubble.shown small').waitFor();
      const place = await page.evaluate(() => {
        const m = document.querySelector('.bsl-anchor').getBoundingClientRect();
        const b = document.querySelector('.panel-bubble .speech-bubble').getBoundingClientRect();
        return { dx: b.left - m.right, dy: b.top - (m.top + m.height / 2), width: b.width };
      });
      assert.ok(Math.abs(place.dx - 8) <= 1, JSON.stringify(place));
      assert.ok(Math.abs(place.dy + 22) <= 1, JSON.stringify(place));
      assert.ok(place.width <= 320, JSON.stringify(place));
      mkdirSync(shots, { recursive: true });
      await page.screenshot({ path: join(shots, `panel-bubble-say-${scheme}.png`), clip: { x: 0, y: 0, width: 760, height: 260 } });
      await order(page, 'anotá comprar pan');
      await page.locator('.panel-bubble .speech-bubble.ok.shown').waitFor();
      await page.screenshot({ path: join(shots, `panel-bubble-ok-${scheme}.png`), clip: { x: 0, y: 0, width: 760, height: 260 } });
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });
}

test('an order typed while a finished timer’s notice waits unread shows its outcome; the notice stays reachable', async () => {
  const { context, page, errors } = await openView(session, 'main', { seed: seed(), clock: AT, viewport: { width: 760, height: 640 } });
  try {
    await order(page, 'temporizador de 1 min para el té');
    await bubble(page).getByText('Temporizador').waitFor();
    await page.clock.runFor(62_000);
    await bubble(page).getByText('Terminó el temporizador.').waitFor();

    await order(page, 'anotá comprar pan');
    await bubble(page).getByText('Comprar pan · en Tareas').waitFor();
    // Meanwhile the notice is among the panel's notices, with its action.
    const notice = page.locator('.panel-toasts .toast-card', { hasText: 'Terminó el temporizador.' });
    await notice.getByRole('button', { name: 'Listo' }).waitFor();
    // Once the outcome has drained, the notice is back in the bubble.
    await page.clock.runFor(3_500);
    await bubble(page).getByText('Terminó el temporizador.').waitFor();
    assert.equal(await notice.count(), 0);
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

const animationOf = (page, selector) => page.evaluate((s) => getComputedStyle(document.querySelector(s)).animationName, selector);

for (const [why, settings, media, moving] of [
  ['animated', {}, 'no-preference', true],
  ['"Personaje animado" off', { mascotAnim: false }, 'no-preference', false],
  ['reduced motion', {}, 'reduce', false],
]) {
  test(`the mascot ${moving ? 'moves' : 'stands still'} (${why}); the rest of the page moves as usual`, async () => {
    const { context, page, errors } = await openView(session, 'main', { seed: seed(settings), clock: AT, reducedMotion: media, viewport: { width: 760, height: 640 } });
    try {
      // A finished timer gives the warning face, whose body shakes.
      await order(page, 'temporizador de 1 min para el té');
      await page.clock.runFor(62_000);
      await page.locator('.bsl-anchor.m-aviso').waitFor();
      assert.equal(await animationOf(page, '.bsl-anchor .bsl-whole'), moving ? 'bsl-shake' : 'none');
      // It blinks every 4.6 s only when it moves.
      const blinked = page.evaluate(
        () =>
          new Promise((done) => {
            const svg = document.querySelector('.bsl-anchor');
            new MutationObserver(() => svg.classList.contains('bsl-shut') && done(true)).observe(svg, { attributes: true });
            setTimeout(() => done(false), 9_000);
          }),
      );
      await page.clock.runFor(9_500);
      assert.equal(await blinked, moving);
      // The bubble still comes in and drains with its own animations.
      await order(page, 'anotá comprar pan');
      await page.locator('.panel-bubble .speech-bubble.ok .bubble-drain').waitFor();
      assert.equal(await animationOf(page, '.panel-bubble .speech-bubble.ok .bubble-drain'), 'bubble-drain');
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });
}
