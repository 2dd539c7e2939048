// On an 800 x 600 screen, in every place of the panel, the export dialog's
// buttons are on screen and a real click on "Exportar" writes the copy.
import assert from 'node:assert/strict';
import { readdir } from 'node:fs/promises';
import path from 'node:path';
import { after, afterEach, before, test } from 'node:test';
import { App, waitFor } from './harness.mjs';
import { startScreen } from './own-display.mjs';
import { appState, itemRecord } from './seed.mjs';

const SCREEN = { width: 800, height: 600 };
const list = { id: 'lcasa0001', name: 'Casa', type: 'tareas', icon: 'listTodo', color: 'violeta', folderId: null, order: 0, updatedAt: 1 };
const data = { lists: { [list.id]: list }, items: { ibarrer001: itemRecord({ id: 'ibarrer001', listId: list.id, title: 'Barrer' }) } };

let screen;
let app;
before(async () => {
  screen = await startScreen(SCREEN);
});
afterEach(async () => {
  await app?.stop();
  app = null;
});
after(() => screen?.stop());

const DIALOG = 'div[role="dialog"][aria-label="Exportar una copia"]';
const BUTTONS = { Cancelar: `${DIALOG} .modal-foot .btn:not(.primary)`, Exportar: `${DIALOG} .modal-foot .btn.primary` };

/** Where the button is on the screen, and whether the page itself is what a click at its middle reaches. */
async function onScreen(selector) {
  const win = await app.geometry('main');
  const box = await app.execute(
    'main',
    `const el = document.querySelector(arguments[0]);
     const r = el.getBoundingClientRect();
     const hit = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
     return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, inWindow: r.bottom <= innerHeight && r.right <= innerWidth, hit: el.contains(hit) };`,
    [selector],
  );
  return { ...box, screenRight: win.x + box.right, screenBottom: win.y + box.bottom };
}

for (const [place, settings] of [
  ['top', { place: 'top' }],
  ['left side', { side: 'left' }],
  ['right side', { side: 'right' }],
]) {
  test(`the export dialog's buttons take a real click on an 800 x 600 screen (${place})`, async () => {
    app = await App.launch({ env: screen.env, dataFiles: { 'brisel.json': JSON.stringify(appState({ data, settings })) } });
    if (settings.place === 'top') {
      await waitFor(() => app.execute('island', 'return !!document.querySelector(".island-pill");'), { timeout: 20_000, what: 'the island' });
      await app.x('xdotool', 'key', 'ctrl+alt+b');
    }
    await waitFor(async () => (await app.mapState('main')) === 'IsViewable', { timeout: 15_000, what: 'the panel on screen' });
    // The palette opens the dialog; Ctrl+K in the ask bar opens the palette.
    await app.type('main', '.ask-bar input', '\uE009k\uE000');
    await waitFor(() => app.execute('popup', "return document.querySelector('.popup-palette input') !== null;"), { timeout: 10_000, what: 'the palette' });
    await app.type('popup', '.popup-palette input', 'Exportar una copia');
    await app.click('popup', "//button[@role='option'][.//span[normalize-space()='Exportar una copia']]");
    await waitFor(() => app.execute('main', 'return document.querySelector(arguments[0]) !== null;', [DIALOG]), { timeout: 10_000, what: 'the dialog' });

    for (const [name, selector] of Object.entries(BUTTONS)) {
      const box = await onScreen(selector);
      assert.ok(box.inWindow && box.hit && box.screenRight <= SCREEN.width && box.screenBottom <= SCREEN.height, `${name}: ${JSON.stringify(box)}`);
    }
    await app.pointerClick('main', BUTTONS.Exportar);
    const downloads = path.join(app.dirs.home, 'Downloads');
    await waitFor(async () => (await readdir(downloads).catch(() => [])).some((n) => /^brisel-.*\.json$/.test(n)), { timeout: 10_000, what: 'the copy in Downloads' });
  });
}
