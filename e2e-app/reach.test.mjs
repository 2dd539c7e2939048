// Controls a user clicks with the real pointer, where nothing scrolls them
// into view first: the contact's delete question at the bottom of the top
// panel, and the "+" of the lists under the side panel's scroll bar.
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { afterEach, test } from 'node:test';
import { App, run, waitFor } from './harness.mjs';
import { appState } from './seed.mjs';

let app;
afterEach(async () => {
  await app?.stop();
  app = null;
});

const savedState = async () => JSON.parse(await readFile(app.dataPath('brisel.json'), 'utf8')).state;

test('in the top place the contact delete question is in view, and its "Borrar" takes a real click', async () => {
  const ana = { id: 'cana000001', first: 'Ana', last: 'Pérez', company: 'Obra', email: 'ana@example.com', phone: '123', desc: 'algo', createdAt: 1, updatedAt: 1 };
  app = await App.launch({ dataFiles: { 'brisel.json': JSON.stringify(appState({ settings: { place: 'top' }, data: { contacts: { [ana.id]: ana } } })) } });
  await waitFor(() => app.execute('island', 'return !!document.querySelector(".island-pill");'), { timeout: 20_000, what: 'the island' });
  await run('xdotool', ['key', 'ctrl+alt+b']);
  await waitFor(async () => (await app.mapState('main')) === 'IsViewable', { what: 'the panel' });
  await app.click('main', "//*[@title='Contactos']");
  await app.click('main', "//button[contains(@class,'contact-row')]");
  // The card is longer than the panel: the wheel brings its buttons up.
  await run('xdotool', ['mousemove', '--sync', ...(await app.screenPoint('main', '.detail-area'))]);
  await run('xdotool', ['click', '--repeat', '10', '--delay', '30', '5']);
  await waitFor(() => app.execute('main', "return document.querySelector('.contact-actions').getBoundingClientRect().bottom <= document.querySelector('.detail-area').getBoundingClientRect().bottom;"), {
    what: 'the card scrolled to its buttons',
  });
  await app.pointerClick('main', '.contact-actions .btn:last-child');
  const inView = () =>
    app.execute('main', `
      const q = document.querySelector('.contact-confirm');
      const area = q?.closest('.detail-area')?.getBoundingClientRect();
      const r = q?.getBoundingClientRect();
      return !!r && r.top >= area.top && r.bottom <= Math.min(area.bottom, window.innerHeight);`);
  await waitFor(inView, { what: 'the whole question in view' });
  await app.pointerClick('main', '.contact-confirm .btn.danger');
  await waitFor(async () => (await savedState()).data.contacts[ana.id]?.deleted === true, { what: 'the contact deleted in brisel.json' });
});

test('the "+" of the lists takes a real click at its middle while the side panel scrolls', async () => {
  const lists = {};
  for (let i = 0; i < 30; i++) {
    const id = 'llista' + String(i).padStart(4, '0');
    lists[id] = { id, name: 'Lista ' + i, type: 'tareas', icon: 'listTodo', color: 'violeta', folderId: null, order: i, updatedAt: 1 };
  }
  app = await App.launch({ dataFiles: { 'brisel.json': JSON.stringify(appState({ data: { lists } })) } });
  const scrolls = () => app.execute('main', "const s = document.querySelector('.nav-scroll'); return !!s && s.scrollHeight > s.clientHeight;");
  await waitFor(scrolls, { what: 'a side panel that scrolls' });
  await app.pointerClick('main', 'button[aria-label="Nueva lista"]');
  await waitFor(() => app.execute('main', "return document.querySelector('[role=dialog]')?.getAttribute('aria-label') === 'Nueva lista';"), { what: 'the new list dialog' });
  assert.equal(await app.execute('main', "return document.querySelector('.nav-scroll').scrollTop;"), 0, 'the click did not page the list');
});
