// The desktop tools in the real program: an installed application opened by
// name from the ask bar, and the desktop tidied, then put back, from the ask bar.
import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import { mkdir, mkdtemp, readFile, readdir, rm, writeFile } from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import { afterEach, test } from 'node:test';
import { App, waitFor } from './harness.mjs';
import { appState } from './seed.mjs';

const saved = appState();

let app;
afterEach(async () => {
  await app?.stop();
  app = null;
});

// Folders of a launch prepared before the program starts.
async function prepared() {
  const root = await mkdtemp(path.join(process.env.BRISEL_E2E_TMP || os.tmpdir(), 'brisel-e2e-'));
  for (const dir of ['data/applications', 'home/Desktop']) await mkdir(path.join(root, dir), { recursive: true, mode: 0o700 });
  return root;
}

async function ask(order) {
  await app.type('main', 'input.ask-field', order + '\uE007');
}

test('«abrí» with the name of an installed application starts it', async () => {
  const root = await prepared();
  const marker = path.join(root, 'marcador-abierto');
  await writeFile(
    path.join(root, 'data/applications/marcador.desktop'),
    `[Desktop Entry]\nType=Application\nName=Marker\nName[es]=Marcador\nExec=touch ${marker}\n`,
  );
  app = await App.launch({ root, dataFiles: { 'brisel.json': JSON.stringify(saved) } });
  await ask('abrí marcador');
  await waitFor(() => existsSync(marker), { timeout: 15_000, what: 'the marker the application writes' });
});

test('«ordená el escritorio» shows the plan, moves the files and puts them back', async () => {
  const root = await prepared();
  const desktop = path.join(root, 'home/Desktop');
  const files = { 'foto.png': 'imagen', 'carta.pdf': 'carta', 'tema.mp3': 'música' };
  for (const [name, text] of Object.entries(files)) await writeFile(path.join(desktop, name), text);
  app = await App.launch({ root, dataFiles: { 'brisel.json': JSON.stringify(saved) } });

  await ask('ordená el escritorio');
  await waitFor(() => app.execute('main', "return document.querySelector('.move-groups') !== null;"), { timeout: 15_000, what: 'the tidy-up dialog' });
  assert.deepEqual((await readdir(desktop)).sort(), Object.keys(files).sort());

  await app.click('main', "//button[normalize-space()='Ordenar']");
  await waitFor(() => existsSync(path.join(desktop, 'Imágenes/foto.png')), { timeout: 10_000, what: 'the moved picture' });
  assert.equal(await readFile(path.join(desktop, 'Documentos/carta.pdf'), 'utf8'), 'carta');
  assert.equal(await readFile(path.join(desktop, 'Música/tema.mp3'), 'utf8'), 'música');

  await app.click('main', "//div[contains(@class, 'toast-actions')]//button[normalize-space()='Deshacer']");
  await waitFor(async () => (await readdir(desktop)).sort().join() === Object.keys(files).sort().join(), { timeout: 10_000, what: 'the files back on the desktop' });
  for (const [name, text] of Object.entries(files)) assert.equal(await readFile(path.join(desktop, name), 'utf8'), text);
});

test('a double click on «Ordenar» applies the plan once, and undo still brings every file back', async () => {
  const root = await prepared();
  const desktop = path.join(root, 'home/Desktop');
  const files = { 'foto.png': 'imagen', 'carta.pdf': 'carta' };
  for (const [name, text] of Object.entries(files)) await writeFile(path.join(desktop, name), text);
  app = await App.launch({ root, dataFiles: { 'brisel.json': JSON.stringify(saved) } });

  await ask('ordená el escritorio');
  await waitFor(() => app.execute('main', "return document.querySelector('.move-groups') !== null;"), { timeout: 15_000, what: 'the tidy-up dialog' });
  // Two clicks as fast as a hand makes them: both land before the first apply answers.
  await app.execute('main', "const b = [...document.querySelectorAll('button')].find((x) => x.textContent.trim() === 'Ordenar'); b.click(); b.click();");
  await waitFor(() => existsSync(path.join(desktop, 'Imágenes/foto.png')), { timeout: 10_000, what: 'the moved picture' });
  const log = JSON.parse(await readFile(app.dataPath('ordenar-escritorio.json'), 'utf8'));
  assert.equal(log.length, 2, 'the undo log keeps both moves');

  await app.click('main', "//div[contains(@class, 'toast-actions')]//button[normalize-space()='Deshacer']");
  await waitFor(async () => (await readdir(desktop)).sort().join() === Object.keys(files).sort().join(), { timeout: 10_000, what: 'the files back on the desktop' });
  for (const [name, text] of Object.entries(files)) assert.equal(await readFile(path.join(desktop, name), 'utf8'), text);
});

test('«ordená mi escritorio» without a desktop folder says so in Spanish', async () => {
  const root = await prepared();
  await rm(path.join(root, 'home/Desktop'), { recursive: true });
  app = await App.launch({ root, dataFiles: { 'brisel.json': JSON.stringify(saved) } });

  await ask('ordená mi escritorio');
  const want = `No hay una carpeta de escritorio para ordenar: ${path.join(root, 'home/Desktop')} no existe.`;
  const shown = await waitFor(
    async () => {
      const text = await app.execute('main', 'return document.body.innerText;');
      return text.includes('No hay una carpeta de escritorio') && text;
    },
    { timeout: 15_000, what: 'the answer about the missing desktop' },
  );
  assert.ok(shown.includes(want), shown);
  assert.doesNotMatch(shown, /No such file|directory/);
});
