// A right click in the pages: no browser menu (back, forward, stop, reload)
// anywhere on the panel, and in a text field only the editing entries, in
// Spanish, that do what they say.
import assert from 'node:assert/strict';
import { mkdir } from 'node:fs/promises';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { App, repoRoot, waitFor } from './harness.mjs';
import { appState } from './seed.mjs';

let app;
before(async () => {
  app = await App.launch({ dataFiles: { 'brisel.json': JSON.stringify(appState()) } });
  await waitFor(async () => (await app.mapState('main')) === 'IsViewable', { what: 'the panel on screen' });
});
after(async () => {
  await app?.stop();
});

/** The pop-up menus on screen, as X window ids. */
async function menusShown() {
  const ids = (await app.x('xdotool', 'search', '--onlyvisible', '--class', 'brisel').catch(() => '')).split(/\s+/).filter(Boolean);
  const menus = [];
  for (const id of ids) if (/_MENU\b/.test(await app.x('xprop', '-id', id, '_NET_WM_WINDOW_TYPE').catch(() => ''))) menus.push(id);
  return menus;
}

const field = 'input.ask-field';
const fieldValue = () => app.execute('main', 'return document.querySelector(arguments[0]).value;', [field]);

test('a right click on the panel shows no menu, and the page stays as it was', async () => {
  await app.execute('main', 'window.__sameLoad = true;');
  for (const selector of ['.nav-scroll', '.detail-area', '.bsl-anchor']) {
    await app.pointerClick('main', selector, { button: 3 });
    // A menu is mapped within a frame or two of the click; give it many.
    await new Promise((r) => setTimeout(r, 700));
    assert.deepEqual(await menusShown(), [], `no menu over ${selector}`);
  }
  assert.equal(await app.execute('main', 'return window.__sameLoad === true;'), true);
});

test('a right click in a text field offers the editing entries, which work', async () => {
  await app.type('main', field, 'comprar pan');
  await app.execute('main', 'document.querySelector(arguments[0]).select();', [field]);
  await app.pointerClick('main', field, { button: 3, at: [30, 12] });
  const [menu] = await waitFor(async () => {
    const shown = await menusShown();
    return shown.length ? shown : null;
  }, { timeout: 5_000, what: 'the menu of the field' });
  await mkdir(path.join(repoRoot, 'build', 'screenshots'), { recursive: true });
  await app.x('import', '-silent', '-window', menu, path.join(repoRoot, 'build', 'screenshots', 'field-menu.png')).catch(() => {});
  // The first entry is "Cortar": the text leaves the field.
  await app.x('xdotool', 'key', 'Down', 'Return');
  await waitFor(async () => (await fieldValue()) === '', { timeout: 5_000, what: 'the text cut' });
  // With nothing to cut, copy or delete, the first entry that acts is "Pegar": the text comes back.
  await app.pointerClick('main', field, { button: 3, at: [30, 12] });
  await waitFor(async () => (await menusShown()).length === 1, { timeout: 5_000, what: 'the menu again' });
  await app.x('xdotool', 'key', 'Down', 'Return');
  await waitFor(async () => (await fieldValue()) === 'comprar pan', { timeout: 5_000, what: 'the text pasted' });
});
