// The user's records across restarts of the real program, and a saved file it cannot read.
import assert from 'node:assert/strict';
import { readFile, readdir } from 'node:fs/promises';
import { afterEach, test } from 'node:test';
import { App, waitFor } from './harness.mjs';

const STORE = 'brisel.json';

let app;
afterEach(async () => {
  await app?.stop();
  app = null;
});

// Past the welcome, without an account, with one empty task list.
const SAVED = {
  state: {
    stage: 'app',
    localOnly: true,
    account: { name: '', email: '' },
    data: { lists: { l1: { id: 'l1', name: 'Casa', type: 'tareas', icon: 'listTodo', color: 'violeta', folderId: null, order: 0, updatedAt: 1 } } },
  },
};
const LIST_ENTRY = "//button[contains(@class, 'nav-item')][.//span[@class='nav-label'][normalize-space()='Casa']]";

async function savedItemTitles() {
  const saved = JSON.parse(await readFile(app.dataPath(STORE), 'utf8'));
  return Object.values(saved.state.data.items ?? {}).map((item) => item.title);
}

function mainText(selector = 'body') {
  return app.execute('main', 'return document.querySelector(arguments[0])?.innerText ?? "";', [selector]);
}

test('an item added in the page is saved to the data folder and is there after a restart', async () => {
  app = await App.launch({ dataFiles: { [STORE]: JSON.stringify(SAVED) } });
  await app.click('main', LIST_ENTRY);
  await app.type('main', 'input[placeholder="Agregar tarea…"]', 'Comprar yerba\uE007');

  await waitFor(async () => (await savedItemTitles()).includes('Comprar yerba'), { timeout: 10_000, what: 'the item in brisel.json' });
  app = await app.relaunch();

  await app.click('main', LIST_ENTRY);
  await waitFor(async () => (await mainText('.detail-area')).includes('Comprar yerba'), { timeout: 10_000, what: 'the item in the list' });
  assert.deepEqual(await savedItemTitles(), ['Comprar yerba']);
});

test('an item added just before quitting is saved before the program ends', async () => {
  app = await App.launch({ dataFiles: { [STORE]: JSON.stringify(SAVED) } });
  await app.click('main', LIST_ENTRY);
  await app.type('main', 'input[placeholder="Agregar tarea…"]', 'Llamar al plomero\uE007');
  // Well within the 300 ms the page waits after a change before it saves.
  const status = await app.quit();
  assert.equal(status.code, 0, app.output());
  assert.deepEqual(await savedItemTitles(), ['Llamar al plomero']);
});

// Files the program cannot take: not JSON, and JSON nested deeper than any reader may follow.
const UNREADABLE = [
  ['not JSON', '{not json'],
  ['nested 100000 levels deep', `{"state":{"deep":${'['.repeat(100_000)}${']'.repeat(100_000)}}}`],
];

for (const [what, broken] of UNREADABLE) {
  test(`an unreadable saved file (${what}) is kept aside with its bytes, the user is told, and nothing is written over it`, async () => {
    app = await App.launch({ dataFiles: { [STORE]: broken } });

    const told = await waitFor(
      async () => {
        const text = await mainText();
        return text.includes('No se pudieron leer tus datos guardados') && text;
      },
      { timeout: 10_000, what: 'the toast about the saved data' },
    );
    const aside = (await readdir(app.dataPath())).filter((name) => name.startsWith(`${STORE}.unreadable-`));
    assert.equal(aside.length, 1, `files: ${await readdir(app.dataPath())}`);
    assert.equal(await readFile(app.dataPath(aside[0]), 'utf8'), broken);
    assert.ok(told.includes(`El archivo anterior quedó guardado aparte como "${aside[0]}". Empezamos de cero.`), told);

    // Nothing the user did changed a saved record, so nothing was written; the
    // next start begins afresh, without telling again.
    app = await app.relaunch();
    await waitFor(() => app.execute('main', "return document.querySelector('.panel') !== null;"), { what: 'the loaded page' });
    assert.doesNotMatch(await mainText(), /No se pudieron leer/);
    assert.deepEqual(await readdir(app.dataPath()), aside);
    assert.equal(await readFile(app.dataPath(aside[0]), 'utf8'), broken);
  });
}
