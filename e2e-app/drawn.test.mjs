// Every step a new user takes is drawn on the screen, not only in the page:
// the welcome, each step of the set-up, Today, another view, the palette, a
// list made from it and its first items, the panel hidden and shown again, and
// the panel after a restart; without a compositing manager in the dark theme,
// with one in the light theme. Each step compares the X screen over the window
// with WebKit's own picture of its page (e2e-app/screen.mjs).
import assert from 'node:assert/strict';
import { after, test } from 'node:test';
import { App, run, waitFor } from './harness.mjs';
import { MOST_UNLIKE, startCompositor, unlikePage } from './screen.mjs';

const button = (text) => `//button[normalize-space()='${text}']`;

let app;
let compositor = null;
after(async () => {
  await app?.stop();
  compositor?.kill();
});

const present = (label, selector) => app.execute(label, 'return document.querySelector(arguments[0]) !== null;', [selector]);
const until = (label, selector, what) => waitFor(() => present(label, selector), { timeout: 15_000, what });
const mapped = (label, viewable = true) =>
  waitFor(async () => ((await app.mapState(label)) === 'IsViewable') === viewable, { timeout: 15_000, what: `${label} ${viewable ? 'shown' : 'hidden'}` });

async function drawn(label, what, options) {
  const { count, box } = await unlikePage(app, label, what, options);
  assert.ok(count <= MOST_UNLIKE, `${what}: ${count} pixels of the ${label} window on screen differ from its page, within ${box}`);
}

async function newUserWalk(theme, composited) {
  app = await App.launch();
  // The program draws its glass translucent only where a compositing manager runs.
  await waitFor(async () => (await present('main', ':root.opaque-glass')) !== composited, {
    timeout: 15_000,
    what: composited ? 'the compositing manager' : 'no compositing manager',
  });
  await mapped('main');
  await drawn('main', 'the welcome');

  await app.click('main', button('Usar sin cuenta (solo este equipo)'));
  await until('main', '.setup-wizard[data-step="0"]', 'the first set-up step');
  await drawn('main', 'set-up step 1');
  await app.click('main', button('Siguiente'));
  await until('main', '.setup-wizard[data-step="1"]', 'the look step');
  await app.click('main', `//button[.//*[normalize-space()='${theme}']]`);
  await drawn('main', `set-up step 2, theme ${theme}`);
  await app.click('main', button('Siguiente'));
  await until('main', '.setup-wizard[data-step="2"]', 'the start step');
  await drawn('main', 'set-up step 3');
  await app.click('main', button('Siguiente'));
  await until('main', '.setup-wizard[data-step="3"]', 'the list step');
  await drawn('main', 'set-up step 4');
  await app.click('main', "//button[starts-with(normalize-space(), 'Crear ')]");
  await until('main', '.detail-area[data-view="today"]', 'Today');
  await drawn('main', 'Today');

  await app.click('main', "//button[contains(@class, 'nav-item')][.//span[@class='nav-label'][normalize-space()='Todas las tareas']]");
  await until('main', '.detail-area[data-view="tasks"]', 'all the tasks');
  await drawn('main', 'all the tasks');

  await app.type('main', 'input.ask-field', '\uE009k\uE000');
  await until('popup', '.popup-palette .palette-entry', 'the palette');
  await mapped('popup');
  await drawn('popup', 'the palette', { box: '.popup-content' });
  await app.type('popup', '.popup-palette input', 'nueva lista');
  await app.click('popup', "//button[@role='option'][.//span[normalize-space()='Nueva lista']]");
  await until('main', '#list-name', 'the list dialog');
  await drawn('main', 'the list dialog');
  await app.type('main', '#list-name', 'Facultad');
  await app.click('main', button('Crear lista'));
  await until('main', '.add-row input', 'the new list');
  await drawn('main', 'the new list');
  await app.type('main', '.add-row input', 'Comprar yerba\uE007');
  await app.type('main', '.add-row input', 'Llamar al plomero\uE007');
  await waitFor(async () => /Llamar al plomero/.test(await app.execute('main', 'return document.querySelector(".detail-area").innerText;')), {
    what: 'the items in the list',
  });
  await drawn('main', 'the list with two items');

  await run('xdotool', ['key', 'ctrl+alt+b']);
  await mapped('main', false);
  await run('xdotool', ['key', 'ctrl+alt+b']);
  await mapped('main');
  await drawn('main', 'the panel shown again');

  app = await app.relaunch();
  await mapped('main');
  await until('main', '.detail-area', 'the panel after the restart');
  await drawn('main', 'the panel after a restart');
}

// A walk takes well under a minute; a hung one fails rather than holding up the run.
const WALK = { timeout: 600_000 };

test('every step of a new user is drawn without a compositing manager (dark theme)', WALK, async () => {
  await newUserWalk('Oscuro', false);
  await app.stop();
  app = null;
});

test('every step of a new user is drawn with a compositing manager (light theme)', WALK, async () => {
  compositor = startCompositor();
  await newUserWalk('Claro', true);
});
