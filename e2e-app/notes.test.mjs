// Today and notes in the real program: the panel opens on Today with an item
// due today, text typed into a note's body reaches the saved file, and notes
// made from quick capture and the ask bar keep their whole text.
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { afterEach, test } from 'node:test';
import { App, waitFor } from './harness.mjs';
import { appState, itemRecord, localDay } from './seed.mjs';

const STORE = 'brisel.json';

let app;
afterEach(async () => {
  await app?.stop();
  app = null;
});

function saved(day) {
  const item = itemRecord({ id: 'i1', listId: 'l1', title: 'Pagar el gas', due: day });
  const note = { id: 'n1', title: 'Ideas', html: '<p>Primera línea</p>', pinned: false, listId: null, files: [], device: 'win', createdAt: 1, updatedAt: 1 };
  return appState({
    data: {
      lists: { l1: { id: 'l1', name: 'Casa', type: 'tareas', icon: 'listTodo', color: 'violeta', folderId: null, order: 0, updatedAt: 1 } },
      items: { i1: item },
      notes: { n1: note },
    },
  });
}

const text = (selector) => app.execute('main', 'return document.querySelector(arguments[0])?.innerText ?? "";', [selector]);

test('Today lists an item due today; text typed into a note lands in brisel.json', async () => {
  app = await App.launch({ dataFiles: { [STORE]: JSON.stringify(saved(localDay())) } });
  await waitFor(async () => (await text('.today-view')).includes('Pagar el gas'), { timeout: 10_000, what: 'the item on Today' });

  await app.click('main', "//button[contains(@class, 'nav-item')][.//span[@class='nav-label'][normalize-space()='Notas']]");
  await app.click('main', "//button[contains(@class, 'note-card')][.//strong[normalize-space()='Ideas']]");
  await waitFor(() => app.execute('main', "return document.querySelector('.note-body-editor') !== null;"), { timeout: 10_000, what: 'the note editor' });
  await app.type('main', '.note-body-editor', ' y otra escrita acá');

  const body = async () => JSON.parse(await readFile(app.dataPath(STORE), 'utf8')).state.data.notes.n1.html;
  await waitFor(async () => (await body()).includes('escrita acá'), { timeout: 10_000, what: 'the note body in brisel.json' });
  // The caret lands where WebDriver puts it; the typed text joins the stored line.
  assert.match(await body(), /^<p>(?=.*Primera línea)(?=.*y otra escrita acá).*<\/p>$/);
});

test('text typed into a note just before quitting is saved before the program ends', async () => {
  app = await App.launch({ dataFiles: { [STORE]: JSON.stringify(saved(localDay())) } });
  await app.click('main', "//button[contains(@class, 'nav-item')][.//span[@class='nav-label'][normalize-space()='Notas']]");
  await app.click('main', "//button[contains(@class, 'note-card')][.//strong[normalize-space()='Ideas']]");
  await waitFor(() => app.execute('main', "return document.querySelector('.note-body-editor') !== null;"), { timeout: 10_000, what: 'the note editor' });
  await app.type('main', '.note-body-editor', 'Antes de salir ');
  // Well within the 400 ms the body waits after typing.
  const status = await app.quit();
  assert.equal(status.code, 0, app.output());
  const written = JSON.parse(await readFile(app.dataPath(STORE), 'utf8'));
  assert.match(written.state.data.notes.n1.html, /Antes de salir/);
});

test('quick capture and a typed «nota:» keep the whole text: titled with its first 60 characters, all of it in the body', async () => {
  app = await App.launch({ dataFiles: { [STORE]: JSON.stringify(saved(localDay())) } });
  await app.execute('main', "window.dispatchEvent(new Event('brisel:quick')); return true;");
  await waitFor(async () => (await app.mapState('quick')) === 'IsViewable', { timeout: 10_000, what: 'the quick capture window' });
  await app.click('quick', "//button[@role='radio'][normalize-space()='Nota']");
  await app.keys('quick', 'Comprar velas\uE007');
  await waitFor(async () => (await app.mapState('quick')) !== 'IsViewable', { timeout: 10_000, what: 'the quick capture window hidden' });
  await app.execute('main', "window.dispatchEvent(new Event('brisel:quick')); return true;");
  await waitFor(async () => (await app.mapState('quick')) === 'IsViewable', { timeout: 10_000, what: 'the quick capture window again' });
  await app.click('quick', "//button[@role='radio'][normalize-space()='Nota']");
  const long = 'Ideas para el cumpleaños de Sofía: globos, torta de chocolate & "juegos" en la plaza';
  await app.keys('quick', `${long}\uE007`);

  // The ask bar's «nota:» order.
  await app.execute('main', "document.querySelector('input.ask-field')?.focus();");
  await app.type('main', 'input.ask-field', 'nota: llevar el informe <final> & "las copias" para todo el equipo de la reunión del jueves\uE007');

  const notes = async () => Object.values(JSON.parse(await readFile(app.dataPath(STORE), 'utf8')).state.data.notes).filter((n) => n.id !== 'n1');
  await waitFor(async () => (await notes()).length === 3, { timeout: 10_000, what: 'three new notes in brisel.json' });
  const byTitle = Object.fromEntries((await notes()).map((n) => [n.title, n.html]));
  assert.deepEqual(byTitle, {
    'Comprar velas': '<p>Comprar velas</p>',
    'Ideas para el cumpleaños de Sofía: globos, torta de chocolat':
      '<p>Ideas para el cumpleaños de Sofía: globos, torta de chocolate &amp; &quot;juegos&quot; en la plaza</p>',
    'Llevar el informe <final> & las copias para todo el equipo d':
      '<p>Llevar el informe &lt;final&gt; &amp; las copias para todo el equipo de la reunión del jueves</p>',
  });
});
