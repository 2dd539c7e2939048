// A copy of the data exported to the download folder and imported back through
// the file chooser: the merged result lands in brisel.json.
import assert from 'node:assert/strict';
import { readdir, readFile, stat, writeFile } from 'node:fs/promises';
import path from 'node:path';
import { afterEach, test } from 'node:test';
import { App, run, waitFor } from './harness.mjs';
import { appState, itemRecord } from './seed.mjs';

const STORE = 'brisel.json';

let app;
afterEach(async () => {
  await app?.stop();
  app = null;
});

const list = { id: 'lcasa0001', name: 'Casa', type: 'tareas', icon: 'listTodo', color: 'violeta', folderId: null, order: 0, updatedAt: 1 };
const SAVED = appState({
  data: {
    lists: { [list.id]: list },
    items: { ibarrer001: itemRecord({ id: 'ibarrer001', listId: list.id, title: 'Barrer' }) },
  },
});
const LIST_ENTRY = "//button[contains(@class, 'nav-item')][.//span[@class='nav-label'][normalize-space()='Casa']]";

const savedItems = async () => Object.values(JSON.parse(await readFile(app.dataPath(STORE), 'utf8')).state.data.items ?? {});
const mainText = () => app.execute('main', 'return document.body.innerText;');

async function palette(entry) {
  await app.type('main', '.ask-bar input', '\uE009k\uE000');
  await waitFor(() => app.execute('popup', "return document.querySelector('.popup-palette input') !== null;"), { timeout: 10_000, what: 'the palette' });
  await app.type('popup', '.popup-palette input', entry);
  await app.click('popup', `//button[@role='option'][.//span[normalize-space()='${entry}']]`);
}

const chooserWindow = async () => (await run('xdotool', ['search', '--onlyvisible', '--name', '^Importar una copia$']).catch(() => '')).trim().split(/\s+/)[0] || null;

// Picks `file` in the GTK file chooser the way a user types a path into it. The
// chooser reads the folder while the path is typed and may take the first
// Return for that: the path is typed again until the chooser closes.
async function chooseInFileChooser(file) {
  const id = await waitFor(chooserWindow, { timeout: 15_000, what: 'the file chooser' });
  await run('xdotool', ['windowactivate', '--sync', id]).catch(() => {});
  for (let attempt = 1; ; attempt++) {
    await run('xdotool', ['key', '--clearmodifiers', 'ctrl+l', 'ctrl+a']);
    await run('xdotool', ['type', '--delay', '20', file]);
    await run('xdotool', ['key', 'Return']);
    try {
      await waitFor(async () => !(await chooserWindow()), { timeout: 3_000, what: 'the file chooser to close' });
      return;
    } catch (error) {
      if (attempt === 3) throw error;
    }
  }
}

test('a copy exported to the download folder and imported back merges into brisel.json', async () => {
  app = await App.launch({ dataFiles: { [STORE]: JSON.stringify(SAVED) } });
  const downloads = path.join(app.dirs.home, 'Downloads');

  // Export everything.
  await palette('Exportar una copia');
  await app.click('main', "//div[@role='dialog']//button[normalize-space()='Exportar']");
  const name = await waitFor(async () => (await readdir(downloads).catch(() => [])).find((n) => /^brisel-\d+-[a-z]{3}-\d{4}\.json$/.test(n)), { timeout: 10_000, what: 'the copy in Downloads' });
  await waitFor(async () => (await mainText()).includes('Se guardó como ' + name + '.'), { timeout: 10_000, what: 'the toast of the export' });
  const file = path.join(downloads, name);
  assert.equal((await stat(file)).mode & 0o777, 0o600, 'the copy is readable by its owner only');
  const copy = JSON.parse(await readFile(file, 'utf8'));
  assert.deepEqual(copy.data.shares, {});
  assert.equal(copy.data.items.ibarrer001.title, 'Barrer');

  // Meanwhile this computer gets a new item, and the copy (from another computer) a newer edit and an item of its own.
  await app.click('main', LIST_ENTRY);
  await app.type('main', 'input[placeholder="Agregar tarea…"]', 'Comprar yerba\uE007');
  await waitFor(async () => (await savedItems()).some((i) => i.title === 'Comprar yerba'), { timeout: 10_000, what: 'the new item saved' });
  copy.data.items.ibarrer001 = { ...copy.data.items.ibarrer001, title: 'Barrer el patio', updatedAt: 5 };
  copy.data.items.ilavar0001 = { ...copy.data.items.ibarrer001, id: 'ilavar0001', title: 'Lavar los platos', updatedAt: 5 };
  copy.data.items.iborrado01 = { ...copy.data.items.ibarrer001, id: 'iborrado01', title: 'Borrado', deleted: true, updatedAt: Date.now() - 60_000 };
  // A damaged list name, stamped far ahead, never blanks the list here.
  copy.data.lists[list.id] = { ...copy.data.lists[list.id], name: null, updatedAt: 9e12 };
  await writeFile(file, JSON.stringify(copy, null, 2));

  // Import it back through the file chooser.
  await palette('Importar una copia');
  await chooseInFileChooser(file);
  await waitFor(async () => (await mainText()).includes('¿Qué querés importar?'), { timeout: 15_000, what: 'the import dialog' });
  await app.click('main', "//div[@role='dialog']//button[normalize-space()='Importar']");

  await waitFor(
    async () => {
      const items = await savedItems();
      return items.some((i) => i.title === 'Lavar los platos') && items;
    },
    { timeout: 10_000, what: 'the merged items in brisel.json' },
  );
  const items = Object.fromEntries((await savedItems()).map((i) => [i.title, i]));
  assert.ok(items['Comprar yerba'], 'what was added here stays');
  assert.ok(items['Barrer el patio'] && !items['Barrer'], 'the newer edit from the copy wins');
  assert.equal(items['Borrado']?.deleted, true, 'a deleted record comes in deleted');
  const lists = JSON.parse(await readFile(app.dataPath(STORE), 'utf8')).state.data.lists;
  assert.equal(lists[list.id].name, 'Casa', 'the damaged list name is left out');
  await waitFor(async () => (await mainText()).includes('Entraron o se actualizaron 3 cosas. Se dejó afuera una cosa de la copia que tenía el nombre dañado.'), {
    timeout: 10_000,
    what: 'the import toast',
  });
});
