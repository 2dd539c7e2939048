// What the program shows on a computer that does not speak Spanish and has no
// compositing manager: the page's own fields follow the interface's language,
// the glass is drawn solid, and a search order opens the palette filtered in the popup window.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { App, waitFor } from './harness.mjs';
import { appState } from './seed.mjs';

const saved = appState();

let app;
before(async () => {
  // The program inherits this environment: a system locale that is not Spanish.
  Object.assign(process.env, { LANG: 'C', LC_ALL: 'C', LANGUAGE: '' });
  app = await App.launch({ dataFiles: { 'brisel.json': JSON.stringify(saved) } });
  await waitFor(() => app.execute('main', 'return !!document.querySelector("input.ask-field");'), { what: 'the ask bar' });
});

after(async () => {
  await app?.stop();
});

test('with LANG=C the page speaks Spanish (Argentina), so its date fields read day first', async () => {
  const languages = await app.execute('main', 'return [navigator.language, ...navigator.languages];');
  assert.equal(languages[0], 'es-AR');
  const date = await app.execute('main', "return new Date(2026, 11, 17).toLocaleDateString(undefined, { day: 'numeric', month: 'numeric', year: 'numeric' });");
  assert.equal(date, '17/12/2026');
});

test('under a window manager without compositing the glass is drawn solid', async () => {
  assert.equal(await app.execute('main', "return document.documentElement.classList.contains('opaque-glass');"), true);
  const background = await app.execute('main', 'return getComputedStyle(document.querySelector(".panel")).backgroundColor;');
  assert.match(background, /^rgb\(/);
});

test('«buscá dentista» opens the palette in the popup window with the query', async () => {
  await app.type('main', 'input.ask-field', 'buscá dentista\uE007');
  const query = await waitFor(() => app.execute('popup', 'return document.querySelector(".popup-palette .palette-search input")?.value || null;'), {
    timeout: 10_000,
    what: 'the palette',
  });
  assert.equal(query, 'Dentista');
});
