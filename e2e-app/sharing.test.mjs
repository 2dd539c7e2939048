// Two real programs share a list through the sharing service (PostgreSQL
// with the schema of server/sharing, behind the tests' gateway on the port
// test builds name). Ana shares her list and copies the invitation; Beto, with
// another data folder, pastes it, joins, and adds an item that reaches Ana
// after a poll, with his name.
import assert from 'node:assert/strict';
import { readFile, stat } from 'node:fs/promises';
import { after, before, test } from 'node:test';
import { TEST_PORT, startSharingService } from '../tests/sharing/service.mjs';
import { App, waitFor } from './harness.mjs';
import { appState, itemRecord } from './seed.mjs';

const STORE = 'brisel.json';
const compras = { id: 'lcompras01', name: 'Compras', type: 'tareas', icon: 'listTodo', color: 'violeta', folderId: null, order: 0, updatedAt: 1 };

let service;
const apps = [];
before(async () => (service = await startSharingService({ port: TEST_PORT })));
after(async () => {
  for (const app of apps) await app.stop();
  await service?.stop();
});

const saved = async (app) => JSON.parse(await readFile(app.dataPath(STORE), 'utf8')).state;
const text = (app, selector) => app.execute('main', 'return document.querySelector(arguments[0])?.innerText ?? "";', [selector]);
const shown = (app, words) => app.execute('main', 'return document.body.innerText.includes(arguments[0]);', [words]);

test('a list shared by one program is joined by another, and an item added there reaches the owner', async () => {
  const ana = await App.launch({
    dataFiles: {
      [STORE]: JSON.stringify(
        appState({
          data: { lists: { [compras.id]: compras }, items: { ipan000001: itemRecord({ id: 'ipan000001', listId: compras.id, title: 'Pan' }) } },
          settings: { shareName: 'Ana' },
          // A sync position an older version saved: read past, never written again.
          shareSync: { '00000000-0000-4000-8000-000000000009': { seq: 5, known: { l: 1 } } },
        }),
      ),
    },
  });
  apps.push(ana);
  const beto = await App.launch({ dataFiles: { [STORE]: JSON.stringify(appState()) } });
  apps.push(beto);

  // Ana shares the list with an order and copies the invitation.
  await ana.type('main', 'input.ask-field', 'compartí la lista Compras con Beto\uE007');
  await waitFor(() => shown(ana, 'Crear invitación'), { timeout: 15_000, what: 'the share dialog' });
  await ana.click('main', "//button[normalize-space()='Crear invitación']");
  await waitFor(() => ana.execute('main', "return document.querySelector('.share-link') !== null;"), { timeout: 20_000, what: 'the invite link' });
  const link = await ana.execute('main', "return document.querySelector('.share-link').title;");
  assert.match(link, /\/i\/[A-Za-z0-9]{12}#[A-Za-z0-9_-]{24}\.[A-Za-z0-9_-]{43}$/);
  await ana.click('main', "//div[contains(@class,'share-link-row')]//button[normalize-space()='Copiar']");
  await waitFor(() => shown(ana, 'Link copiado'), { timeout: 10_000, what: 'the copy toast' });

  // Beto pastes it into his program: the join dialog opens with the link.
  await beto.type('main', 'input.ask-field', '\uE009v\uE009');
  await waitFor(async () => (await beto.execute('main', "return document.querySelector('#join-link')?.value ?? '';")) === link, {
    timeout: 10_000,
    what: 'the pasted link in the join dialog',
  });
  await waitFor(() => shown(beto, 'Ana te invita a su lista · 1 tarea · podés editar'), { timeout: 15_000, what: 'the invitation preview' });
  await beto.type('main', '#join-name', 'Beto');
  await beto.click('main', "//button[normalize-space()='Unirme']");
  await waitFor(async () => Object.values((await saved(beto)).data.shares ?? {}).some((s) => s.status === 'active'), {
    timeout: 15_000,
    what: "Beto's share in his data file",
  });

  // Beto adds an item to the shared list.
  await waitFor(() => beto.execute('main', "return document.querySelector('input[placeholder=\"Agregar tarea…\"]') !== null;"), {
    timeout: 10_000,
    what: 'the shared list open in Beto’s program',
  });
  await beto.type('main', 'input[placeholder="Agregar tarea…"]', 'Leche\uE007');

  // Ana closes the dialog ("Listo" leads to who has access, "Listo" there
  // closes) and looks for changes; the item comes with Beto's name.
  await ana.click('main', "//button[normalize-space()='Listo']");
  await waitFor(() => shown(ana, 'Quiénes tienen acceso'), { timeout: 10_000, what: 'who has access' });
  await ana.click('main', "//button[normalize-space()='Listo']");
  await ana.click('main', "//button[contains(@class, 'nav-item')][.//span[@class='nav-label'][normalize-space()='Compartidos']]");
  await waitFor(
    async () => {
      const items = Object.values((await saved(ana)).data.items);
      if (items.some((i) => i.title === 'Leche' && i.listId === compras.id)) return true;
      await ana.click('main', "//button[@aria-label='Buscar cambios ahora']");
      return false;
    },
    { timeout: 40_000, interval: 1000, what: "Beto's item in Ana's data file" },
  );
  await waitFor(async () => (await text(ana, '.shared-view')).includes('1 cambio de Beto'), { timeout: 10_000, what: 'the news line' });
  const share = Object.values((await saved(ana)).data.shares).find((s) => !s.deleted);
  assert.deepEqual(Object.values(share.news).map((n) => n.by), ['Beto']);

  // Nothing secret was logged, the store files are for the user alone, and
  // where the sync stands is not kept in them.
  for (const app of [ana, beto]) {
    assert.equal('shareSync' in (await saved(app)), false);
    const output = app.output();
    for (const secret of [link.split('#')[1], share.token, share.key]) assert.ok(!output.includes(secret), 'a secret in the output');
    assert.equal((await stat(app.dataPath(STORE))).mode & 0o777, 0o600);
  }
});
