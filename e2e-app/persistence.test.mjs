// The user's records across restarts of the real program, a saved file it cannot read,
// a save the disk refuses, and the end of the session.
import assert from 'node:assert/strict';
import { closeSync, openSync, readdirSync, writeSync } from 'node:fs';
import { mkdir, mkdtemp, readFile, readdir, rm, writeFile } from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import { afterEach, test } from 'node:test';
import { APP_ID, App, run, waitFor } from './harness.mjs';
import { appState } from './seed.mjs';

const STORE = 'brisel.json';

let app;
afterEach(async () => {
  await app?.stop();
  app = null;
});

// Past the welcome, without an account, with one empty task list.
const SAVED = appState({
  data: { lists: { l1: { id: 'l1', name: 'Casa', type: 'tareas', icon: 'listTodo', color: 'violeta', folderId: null, order: 0, updatedAt: 1 } } },
});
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

test('typing goes on in an empty list: two items typed one after the other both land in brisel.json', async () => {
  app = await App.launch({ dataFiles: { [STORE]: JSON.stringify(SAVED) } });
  await app.click('main', LIST_ENTRY);
  await app.click('main', 'input[placeholder="Agregar tarea…"]');
  // The first Enter swaps the empty list for its sections; the second item is typed without a click.
  await app.keys('main', 'Comprar yerba\uE007Pagar el gas\uE007');
  await waitFor(async () => (await savedItemTitles()).length === 2, { timeout: 10_000, what: 'two items in brisel.json' });
  assert.deepEqual((await savedItemTitles()).sort(), ['Comprar yerba', 'Pagar el gas']);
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

test('Ctrl+Q in the panel ends the program with status 0, the change just typed saved', async () => {
  app = await App.launch({ dataFiles: { [STORE]: JSON.stringify(SAVED) } });
  await app.click('main', LIST_ENTRY);
  await app.type('main', 'input[placeholder="Agregar tarea…"]', 'Sacar la basura\uE007');
  // A real key press, well within the 300 ms the page waits before it saves.
  const status = await app.endBy(() => run('xdotool', ['key', '--clearmodifiers', 'ctrl+q']));
  assert.deepEqual(status, { code: 0, signal: null }, app.output());
  assert.deepEqual(await savedItemTitles(), ['Sacar la basura']);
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

test('a change made just before the session ends the program with SIGTERM is saved, and the program ends with status 0', async () => {
  app = await App.launch({ dataFiles: { [STORE]: JSON.stringify(SAVED) } });
  await app.click('main', LIST_ENTRY);
  await app.type('main', 'input[placeholder="Agregar tarea…"]', 'Pagar la luz\uE007');
  const status = await app.endWith('SIGTERM');
  assert.deepEqual(status, { code: 0, signal: null }, app.output());
  assert.deepEqual(await savedItemTitles(), ['Pagar la luz']);
});

test('a save the full disk refuses is told once and tried again; quitting while it still fails does not end as a success', async (t) => {
  // The data folder on a small file system of its own, filled up at will.
  const root = await mkdtemp(path.join(process.env.BRISEL_E2E_TMP || os.tmpdir(), 'brisel-e2e-'));
  const folder = path.join(root, 'data', APP_ID);
  await mkdir(folder, { recursive: true, mode: 0o700 });
  try {
    await run('mount', ['-t', 'tmpfs', '-o', 'size=256k,mode=0700', 'tmpfs', folder]);
  } catch (error) {
    t.skip(`no file system of its own can be mounted here: ${error.message}`);
    return;
  }
  const filler = path.join(folder, 'relleno');
  const fill = () => {
    const fd = openSync(filler, 'a');
    try {
      for (;;) writeSync(fd, Buffer.alloc(4096, 1));
    } catch (error) {
      if (error.code !== 'ENOSPC') throw error;
    } finally {
      closeSync(fd);
    }
  };
  try {
    await writeFile(path.join(folder, STORE), JSON.stringify(SAVED), { mode: 0o600 });
    app = await App.launch({ root });
    await app.click('main', LIST_ENTRY);
    fill();
    await app.type('main', 'input[placeholder="Agregar tarea…"]', 'Comprar yerba\uE007');
    await waitFor(async () => (await mainText()).includes('No se pudieron guardar tus cambios'), { timeout: 10_000, what: 'the toast about the failed save' });
    assert.match(await mainText(), /No space left on device\. Lo vamos a seguir intentando\./);
    assert.deepEqual(await savedItemTitles(), []);

    // Space again: the next try writes the change, and the toast goes.
    await rm(filler);
    await waitFor(async () => (await savedItemTitles()).includes('Comprar yerba'), { timeout: 15_000, what: 'the retried save' });
    await waitFor(async () => !(await mainText()).includes('No se pudieron guardar tus cambios'), { what: 'the toast to go' });

    fill();
    await app.type('main', 'input[placeholder="Agregar tarea…"]', 'Llamar al plomero\uE007');
    const status = await app.quit();
    assert.equal(status.code, 1, app.output());
    assert.match(app.output(), /^\[brisel\] se cierra sin guardar los últimos cambios: .*No space left on device/m);
    assert.deepEqual(await savedItemTitles(), ['Comprar yerba']);
  } finally {
    await app?.stop().catch(() => {});
    app = null;
    await run('umount', ['-l', folder]).catch(() => {});
    await rm(root, { recursive: true, force: true });
  }
});

test('a saved file that cannot be read now is left as it is, nothing is written, and the user is told', async () => {
  // A folder where the file should be; below, a file with no descriptor free to open it.
  const root = await mkdtemp(path.join(process.env.BRISEL_E2E_TMP || os.tmpdir(), 'brisel-e2e-'));
  const folder = path.join(root, 'data', APP_ID);
  await mkdir(path.join(folder, STORE), { recursive: true, mode: 0o700 });
  await writeFile(path.join(folder, STORE, 'dentro'), 'x');
  app = await App.launch({ root });

  const told = await waitFor(
    async () => {
      const text = await mainText();
      return text.includes('No se pudieron leer tus datos guardados') && text;
    },
    { timeout: 10_000, what: 'the toast about the saved data' },
  );
  assert.ok(told.includes('No se pudo leer brisel.json: Is a directory. Los cambios de esta sesión no se van a guardar.'), told);

  const other = { state: { stage: 'app' } };
  await writeFile(app.dataPath('otro.json'), JSON.stringify(other), { mode: 0o600 });
  const limits = await readFile(`/proc/${app.pid}/limits`, 'utf8');
  const soft = /^Max open files\s+(\d+)/m.exec(limits)[1];
  const open = new Set(readdirSync(`/proc/${app.pid}/fd`).map(Number));
  let lowestFree = 0;
  while (open.has(lowestFree)) lowestFree += 1;
  await run('prlimit', [`--pid=${app.pid}`, `--nofile=${lowestFree}:`]);
  const loaded = await app.invoke('main', 'plugin:store|load', { path: 'otro.json' }).finally(() => run('prlimit', [`--pid=${app.pid}`, `--nofile=${soft}:`]));
  assert.deepEqual(loaded, { err: 'No se pudo leer otro.json: Too many open files' });

  assert.deepEqual((await readdir(app.dataPath())).sort(), [STORE, 'otro.json']);
  assert.deepEqual(await readdir(app.dataPath(STORE)), ['dentro']);
  assert.deepEqual(JSON.parse(await readFile(app.dataPath('otro.json'), 'utf8')), other);
});
