// The mascot's bubble in the panel, in Chromium: it stands beside the panel's
// mascot where it fits and hangs below the ask bar where it would cover the
// ask bar or the search (screenshots in both themes and both places), a
// click in the ask bar then reaches the field, a new order's outcome shows
// even while a finished timer's notice waits unread, a timer's end is said
// at once over an answer held by the pointer, and a still mascot stops only
// its own animations.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { appState, hostEvent, itemRecord, openView, shots, withSession } from './session.mjs';

let session;
withSession((s) => (session = s));

const AT = new Date(2026, 2, 10, 11, 0).getTime();
const TODAY = '2026-03-10';
const tareas = { id: 'ltareas01', name: 'Tareas', type: 'tareas', icon: 'listTodo', color: 'violeta', folderId: null, order: 0, updatedAt: AT };
const dueToday = Object.fromEntries(
  ['Pagar la luz', 'Llamar al dentista', 'Comprar yerba'].map((title, i) => ['i' + i, itemRecord(AT, TODAY, 'i' + i, tareas.id, title)]),
);
const seed = (settings = {}, items = {}) => appState({ data: { lists: { [tareas.id]: tareas }, items }, settings });

async function order(page, text) {
  const field = page.getByRole('textbox', { name: 'Pedile algo a Brisel' });
  await field.fill(text);
  await field.press('Enter');
}

const bubble = (page) => page.locator('.panel-bubble .speech-bubble');

/** Where the bubble is, beside the mascot's middle and against what it must leave clear. */
const bubblePlace = (page) =>
  page.evaluate(() => {
    const m = document.querySelector('.bsl-anchor').getBoundingClientRect();
    const el = document.querySelector('.panel-bubble .speech-bubble');
    const b = el.getBoundingClientRect();
    const over = (r) => b.left < r.right && r.left < b.right && b.top < r.bottom && r.top < b.bottom;
    const ask = document.querySelector('.ask-bar').getBoundingClientRect();
    const search = document.querySelector('.search-box, .top-row [aria-label="Buscar"]').getBoundingClientRect();
    return { dx: b.left - m.right, dy: b.top - (m.top + m.height / 2), width: b.width, side: el.classList.contains('side'), covers: over(ask) || over(search), belowAsk: b.top - ask.bottom };
  });

for (const place of ['side', 'top']) {
  for (const scheme of ['dark', 'light']) {
    test(`the bubble stands beside the mascot where it fits and below the ask bar where it would cover it (${place}, ${scheme})`, async () => {
      const viewport = place === 'top' ? { width: 800, height: 600 } : { width: 760, height: 640 };
      const { context, page, errors } = await openView(session, 'main', { seed: seed({ place }, dueToday), clock: AT, colorScheme: scheme, viewport, deviceScaleFactor: 2 });
      try {
        if (place === 'top') await hostEvent(page, 'tray', 'show');
        // A one-line outcome fits beside the mascot: 8 px right of it, 22 px above its middle.
        await order(page, 'temporizador de 5 min');
        await page.locator('.panel-bubble .speech-bubble.ok.shown').waitFor();
        const short = await bubblePlace(page);
        assert.ok(Math.abs(short.dx - 8) <= 1 && Math.abs(short.dy + 22) <= 1 && short.side, JSON.stringify(short));
        assert.equal(short.covers, false);
        mkdirSync(shots, { recursive: true });
        await page.screenshot({ path: join(shots, `panel-bubble-ok-${place}-${scheme}.png`) });

        // The day's answer would reach over the search and the ask bar: it hangs below the ask bar.
        await order(page, '¿qué tengo para hoy?');
        await page.locator('.panel-bubble .speech-bubble.say.shown small').waitFor();
        // The pointer rests on the answer, which holds it however long the shot takes.
        const text = await bubble(page).locator('.bubble-text').boundingBox();
        await page.mouse.move(text.x + 10, text.y + text.height / 2);
        const long = await bubblePlace(page);
        assert.equal(long.covers, false, JSON.stringify(long));
        assert.ok(!long.side && long.belowAsk >= 0 && long.width <= 320, JSON.stringify(long));
        await page.screenshot({ path: join(shots, `panel-bubble-say-${place}-${scheme}.png`) });

        // A click on the bubble leaves the focus in the field; a click in the
        // ask bar reaches the field: the order typed meanwhile runs whole.
        await page.mouse.click(text.x + 10, text.y + text.height / 2);
        await page.keyboard.type('anotá ');
        const field = await page.getByRole('textbox', { name: 'Pedile algo a Brisel' }).boundingBox();
        await page.mouse.click(field.x + field.width - 20, field.y + field.height / 2);
        await page.keyboard.type('comprar pan');
        await page.keyboard.press('Enter');
        await bubble(page).getByText('Comprar pan · en Tareas').waitFor();
        assert.deepEqual(errors, []);
      } finally {
        await context.close();
      }
    });
  }
}

test('a timer that ends while the pointer holds an answer in the bubble is said at once; the answer comes back after it', async () => {
  const { context, page, errors } = await openView(session, 'main', { seed: seed({}, dueToday), clock: AT, viewport: { width: 760, height: 640 } });
  try {
    await order(page, 'temporizador de 1 min para el té');
    await order(page, '¿qué tengo para hoy?');
    await page.locator('.panel-bubble .speech-bubble.say.shown small').waitFor();
    await bubble(page).hover();
    await page.clock.runFor(62_000);
    await bubble(page).getByText('Terminó el temporizador.').waitFor();
    await bubble(page).getByRole('button', { name: 'Listo' }).click();
    await bubble(page).getByText('Llamar al dentista', { exact: false }).waitFor();
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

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
