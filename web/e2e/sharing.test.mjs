// Sharing in the built page against the real sharing service (PostgreSQL
// with the schema of server/sharing, behind the tests' gateway on the port
// test builds name): an owner and members in separate browser contexts.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { TEST_PORT, rpc, startSharingService } from '../../tests/sharing/service.mjs';
import { appState, openView, withSession } from './session.mjs';

let session;
withSession((s) => (session = s));
let service;
before(async () => (service = await startSharingService({ port: TEST_PORT })));
after(async () => service?.stop());

const AT = Date.now() - 60_000;
const compras = { id: 'lcompras01', name: 'Compras', type: 'tareas', icon: 'listTodo', color: 'violeta', folderId: null, order: 0, updatedAt: AT };
const pan = {
  id: 'ipan000001', listId: compras.id, title: 'Pan', done: false, status: 'todo', due: null, time: '', prio: 0, desc: '', subs: [], files: [],
  amount: null, client: '', kind: 'out', cat: '', meal: '', repeat: '', log: [], link: '', people: 0, remind: 'none', device: 'mac', createdAt: AT, updatedAt: AT,
};
const ownerSeed = appState({ data: { lists: { [compras.id]: compras }, items: { [pan.id]: pan } }, settings: { shareName: 'Ana' } });
const viewport = { width: 900, height: 760 };

const stored = (page) => page.evaluate(() => window.__stored.state);
const shareOf = (state) => Object.values(state?.data?.shares ?? {}).find((s) => !s.deleted);

/** The first live share once the page has saved one that passes `ready`. */
async function savedShare(page, ready = 'true') {
  await page.waitForFunction(`(() => { const s = Object.values(window.__stored.state?.data?.shares ?? {}).find((s) => !s.deleted); return s && (${ready}); })()`);
  return shareOf(await stored(page));
}

async function order(page, text) {
  const field = page.getByRole('textbox', { name: 'Pedile algo a Brisel' });
  await field.fill(text);
  await field.press('Enter');
}

/** Creates an invitation in the open share dialog; answers the link. */
async function createInvite(page, role) {
  if (role === 'view') await page.getByLabel('Solo puede ver').check();
  await page.getByRole('button', { name: 'Crear invitación' }).click();
  const link = page.locator('.share-link');
  await link.waitFor();
  return link.getAttribute('title');
}

async function openShared(page) {
  await page.getByRole('button', { name: /Compartidos/ }).first().click();
  await page.getByRole('heading', { name: 'Compartidos' }).waitFor();
}

async function join(page, link, name) {
  await openShared(page);
  await page.getByRole('button', { name: 'Unirme con un link' }).click();
  await page.getByLabel('Link de la invitación').fill(link);
  const nameField = page.getByLabel('Tu nombre (así te ven los demás)');
  await nameField.waitFor();
  await nameField.fill(name);
  await page.getByRole('button', { name: 'Unirme', exact: true }).click();
}

async function pollNow(page) {
  await openShared(page);
  await page.getByRole('button', { name: 'Buscar cambios ahora' }).click();
}

test('an owner and two members share a list end to end', async () => {
  const owner = await openView(session, 'main', { seed: ownerSeed, viewport });
  const beto = await openView(session, 'main', { seed: appState(), viewport });
  const carla = await openView(session, 'main', { seed: appState(), viewport });
  const all = [owner, beto, carla];
  try {
    // Create and invite: the order finds the list and opens the dialog for Beto.
    await order(owner.page, 'compartí la lista Compras con Beto');
    await owner.page.getByRole('dialog', { name: 'Compartir «Compras»' }).waitFor();
    assert.equal(await owner.page.getByLabel('Para quién (opcional, para que la reconozcas)').inputValue(), 'Beto');
    const betoLink = await createInvite(owner.page, 'edit');
    assert.match(betoLink, /^https:\/\/[^/]+\/i\/[A-Za-z0-9]{12}#[A-Za-z0-9_-]{24}\.[A-Za-z0-9_-]{43}$/);
    await owner.page.getByText('Invitación para Beto').first().waitFor();
    const ownerShare = await savedShare(owner.page, 's.invites.length > 0');
    assert.equal(ownerShare.role, 'owner');
    assert.equal(ownerShare.invites.length, 1);

    // Peek and join.
    await openShared(beto.page);
    await beto.page.getByRole('button', { name: 'Unirme con un link' }).click();
    await beto.page.getByLabel('Link de la invitación').fill(betoLink.replace(/\.[^.]{43}$/, ''));
    await beto.page.getByText('Ese link no es una invitación de Brisel.', { exact: false }).waitFor();
    await beto.page.getByLabel('Link de la invitación').fill(betoLink);
    await beto.page.getByText('Ana te invita a su lista · 1 tarea · podés editar').waitFor();
    await beto.page.getByLabel('Tu nombre (así te ven los demás)').fill('Beto');
    await beto.page.getByRole('button', { name: 'Unirme', exact: true }).click();
    await beto.page.getByText('Te uniste a la lista «Compras»').waitFor();
    await beto.page.locator('.item-title', { hasText: 'Pan' }).waitFor();

    // Beto's edit reaches Ana after a poll, with his name.
    await beto.page.getByPlaceholder('Agregar tarea…').first().fill('Leche');
    await beto.page.getByPlaceholder('Agregar tarea…').first().press('Enter');
    await beto.page.waitForFunction(() => Object.values(window.__stored.state?.data?.items ?? {}).some((i) => i.title === 'Leche'));
    // The push goes 2.5 s after the change; the owner's forced polls pick it up once it is there.
    // "Listo" leads to who has access, and "Listo" there closes the dialog.
    await owner.page.getByRole('button', { name: 'Listo', exact: true }).click();
    await owner.page.getByRole('dialog', { name: 'Quiénes tienen acceso' }).waitFor();
    await owner.page.getByRole('button', { name: 'Listo', exact: true }).click();
    await pollNow(owner.page);
    await owner.page.waitForFunction(
      async () => {
        const items = Object.values(window.__stored.state?.data?.items ?? {});
        if (items.some((i) => i.title === 'Leche')) return true;
        document.querySelector('[aria-label="Buscar cambios ahora"]')?.click();
        return false;
      },
      null,
      { polling: 500, timeout: 30_000 },
    );
    await owner.page.getByText('1 cambio de Beto').waitFor();
    const afterEdit = await savedShare(owner.page, "Object.keys(s.news ?? {}).length > 0 && s.members.length > 1");
    const news = Object.values(afterEdit.news);
    assert.equal(news.length, 1);
    assert.equal(news[0].by, 'Beto');
    assert.equal(news[0].add, true);
    assert.ok(afterEdit.members.some((m) => m.name === 'Beto' && m.role === 'edit'));

    // A view member: her client never pushes, and the service refuses a push.
    await owner.page.getByRole('button', { name: 'Quiénes tienen acceso' }).click();
    await owner.page.getByRole('button', { name: 'Invitar a alguien más' }).click();
    await owner.page.getByLabel('Para quién (opcional, para que la reconozcas)').fill('Carla');
    const carlaLink = await createInvite(owner.page, 'view');
    await join(carla.page, carlaLink, 'Carla');
    await carla.page.getByText('Te uniste a la lista «Compras»').waitFor();
    const carlaShare = await savedShare(carla.page);
    assert.equal(carlaShare.role, 'view');
    const refused = await rpc(service, 'bri_sync', {
      p_share: carlaShare.sid, p_token: carlaShare.token, p_since: 0, p_push: [{ rid: 'i:ipan000001', data: '1.AAAA', uat: Date.now() }],
    });
    assert.equal(refused.body.message, 'bri_denied');
    assert.equal(await carla.page.locator('.item-title', { hasText: 'Leche' }).count(), 1);

    // Revoke: an invitation annulled in the people list can no longer be used.
    await owner.page.getByRole('button', { name: 'Listo', exact: true }).click();
    await owner.page.getByRole('button', { name: 'Invitar a alguien más' }).click();
    await owner.page.getByLabel('Para quién (opcional, para que la reconozcas)').fill('');
    const spareLink = await createInvite(owner.page, 'edit');
    await owner.page.getByRole('button', { name: 'Listo', exact: true }).click();
    await owner.page.locator('.share-invite', { hasText: 'Invitación sin usar' }).getByRole('button', { name: 'Anular' }).click();
    await owner.page.getByText('Invitación anulada').waitFor();
    const other = await openView(session, 'main', { seed: appState(), viewport });
    all.push(other);
    await openShared(other.page);
    await other.page.getByRole('button', { name: 'Unirme con un link' }).click();
    await other.page.getByLabel('Link de la invitación').fill(spareLink);
    await other.page.getByText('Quien te la mandó anuló esta invitación.').waitFor();

    // Leave: the owner stops sharing, and Beto's next poll tells him.
    await owner.page.getByRole('button', { name: 'Dejar de compartir' }).click();
    await owner.page.getByText('¿Dejar de compartir? Los demás conservan su copia, pero ya no se actualiza.').waitFor();
    await owner.page.getByRole('button', { name: 'Dejar de compartir' }).click();
    await owner.page.getByText('Dejaste de compartir').waitFor();
    await owner.page.waitForFunction(() => Object.values(window.__stored.state.data.shares).every((s) => s.deleted));
    await pollNow(beto.page);
    await beto.page.getByText('Lista de Ana · dejó de compartirla · tu copia ya no se actualiza').waitFor();
    await beto.page.waitForFunction(() => Object.values(window.__stored.state.data.shares)[0]?.status === 'gone');
    assert.ok((await stored(beto.page)).data.items.ipan000001, 'the copy stays');

    for (const { errors } of all) assert.deepEqual(errors, []);
  } finally {
    for (const { context } of all) await context.close();
  }
});

/** Ana shares Compras and makes one invitation to edit for each name; answers the links. */
async function inviteEach(owner, names) {
  await order(owner.page, 'compartí la lista Compras con ' + names[0]);
  await owner.page.getByRole('dialog', { name: 'Compartir «Compras»' }).waitFor();
  const links = [];
  for (const name of names) {
    if (links.length) {
      await owner.page.getByRole('button', { name: 'Listo', exact: true }).click();
      await owner.page.getByRole('button', { name: 'Invitar a alguien más' }).click();
    }
    await owner.page.getByLabel('Para quién (opcional, para que la reconozcas)').fill(name);
    links.push(await createInvite(owner.page, 'edit'));
  }
  // "Listo" leads to who has access, and "Listo" there closes the dialog.
  await owner.page.getByRole('button', { name: 'Listo', exact: true }).click();
  await owner.page.getByRole('dialog', { name: 'Quiénes tienen acceso' }).waitFor();
  await owner.page.getByRole('button', { name: 'Listo', exact: true }).click();
  return links;
}

/** Forced polls on `page` until `done` (a page function) holds. */
async function pollUntil(page, done) {
  if (!(await page.getByRole('heading', { name: 'Compartidos' }).isVisible())) await openShared(page);
  await page.getByRole('button', { name: 'Buscar cambios ahora' }).click();
  await page.waitForFunction(
    `(() => { if ((${done})()) return true; document.querySelector('[aria-label="Buscar cambios ahora"]')?.click(); return false; })()`,
    null,
    { polling: 500, timeout: 30_000 },
  );
}

/** Waits (30 s at most) until `check` holds of what the service stores. */
async function serviceUntil(what, check) {
  for (let i = 0; !(await check()); i++) {
    assert.ok(i < 60, what);
    await new Promise((r) => setTimeout(r, 500));
  }
}

test('a join whose download fails keeps the invitation, and the list arrives with a later poll', async () => {
  const owner = await openView(session, 'main', { seed: ownerSeed, viewport });
  const beto = await openView(session, 'main', { seed: appState(), viewport });
  try {
    const [link] = await inviteEach(owner, ['Beto']);
    let cut = false;
    await beto.context.route('**/rest/v1/rpc/bri_sync', (route) => (cut ? route.continue() : ((cut = true), route.abort('internetdisconnected'))));
    await join(beto.page, link, 'Beto');
    await beto.page.getByText('Todavía no se pudo traer. Va a aparecer sola cuando haya conexión.').waitFor();
    const waiting = await savedShare(beto.page);
    assert.equal(waiting.localId, '');
    assert.ok(waiting.token, 'the membership is kept');

    await pollUntil(beto.page, '() => !!window.__stored.state?.data?.items?.ipan000001');
    const joined = await savedShare(beto.page, "s.localId !== ''");
    assert.equal(joined.localId, compras.id);
    assert.equal(joined.token, waiting.token);
    assert.equal(await beto.page.getByText('Esa invitación ya la usó otra persona.', { exact: false }).count(), 0);
    for (const { errors } of [owner, beto]) assert.deepEqual(errors, []);
  } finally {
    await owner.context.close();
    await beto.context.close();
  }
});

test('a member whose clock runs centuries ahead does not freeze what the others edit', async () => {
  const owner = await openView(session, 'main', { seed: ownerSeed, viewport });
  const beto = await openView(session, 'main', { seed: appState(), viewport });
  const carla = await openView(session, 'main', { seed: appState(), viewport, clock: Date.UTC(2300, 0, 1) });
  const all = [owner, beto, carla];
  try {
    const [betoLink, carlaLink] = await inviteEach(owner, ['Beto', 'Carla']);
    await join(carla.page, carlaLink, 'Carla');
    await carla.page.locator('.item-title', { hasText: 'Pan' }).waitFor();
    // Carla's edit is stamped in the year 2300.
    await carla.page.getByPlaceholder('Agregar tarea…').first().fill('Leche');
    await carla.page.getByPlaceholder('Agregar tarea…').first().press('Enter');
    await pollUntil(carla.page, '() => true');
    const shareId = (await savedShare(carla.page)).sid;
    await serviceUntil("Carla's edit reaches the service", async () => {
      const { rows } = await service.pool.query(`select count(*)::int as n from brisel_share.records where share_id = $1::uuid`, [shareId]);
      return rows[0].n === 3;
    });

    // Beto, with a right clock, marks it done; Ana sees it.
    await join(beto.page, betoLink, 'Beto');
    await beto.page.getByRole('checkbox', { name: 'Marcar como hecha: Leche' }).click();
    await pollUntil(owner.page, "() => Object.values(window.__stored.state?.data?.items ?? {}).some((i) => i.title === 'Leche' && i.done)");
    for (const { errors } of all) assert.deepEqual(errors, []);
  } finally {
    for (const { context } of all) await context.close();
  }
});

test('a member whose clock runs three days ahead ends with what another member edited after her', async () => {
  const owner = await openView(session, 'main', { seed: ownerSeed, viewport });
  const ahead = { viewport, clock: Date.now() + 3 * 86_400_000 };
  let carla = await openView(session, 'main', { ...ahead, seed: appState() });
  const all = [owner, carla];
  const pan = async (sid) =>
    (await service.pool.query(`select data, uat from brisel_share.records where share_id = $1::uuid and rid = 'i:ipan000001'`, [sid])).rows[0];
  const itemsHeld = async (sid) =>
    (await service.pool.query(`select count(*)::int as n from brisel_share.records where share_id = $1::uuid and rid like 'i:%'`, [sid])).rows[0].n;
  const panDone = (page) => page.evaluate(() => window.__stored.state.data.items.ipan000001.done);
  try {
    const [link] = await inviteEach(owner, ['Carla']);
    await join(carla.page, link, 'Carla');
    await carla.page.locator('.item-title', { hasText: 'Pan' }).waitFor();
    const sid = (await savedShare(carla.page)).sid;

    // Carla marks Pan done, stamped three days ahead; the service keeps it a day ahead at most.
    await carla.page.getByRole('checkbox', { name: 'Marcar como hecha: Pan' }).click();
    await serviceUntil("Carla's edit reaches the service", async () => (await pan(sid)).uat > Date.now() + 3_600_000);
    const carlas = await pan(sid);

    // Ana, with a right clock, sees it and marks Pan pending again, later.
    await pollUntil(owner.page, '() => window.__stored.state?.data?.items?.ipan000001?.done === true');
    await order(owner.page, 'abrí compras');
    await owner.page.getByRole('checkbox', { name: 'Marcar como pendiente: Pan' }).click();
    await serviceUntil("Ana's edit reaches the service", async () => (await pan(sid)).uat > carlas.uat);
    const anas = await pan(sid);

    // Carla takes it.
    await pollUntil(carla.page, '() => window.__stored.state?.data?.items?.ipan000001?.done === false');

    // Carla's program starts again from what it saved and pushes a new item:
    // Pan is not among what it pushes.
    const saved = await stored(carla.page);
    await carla.context.close();
    carla = await openView(session, 'main', { ...ahead, seed: saved });
    all[1] = carla;
    await order(carla.page, 'abrí compras');
    await carla.page.getByPlaceholder('Agregar tarea…').first().fill('Leche');
    await carla.page.getByPlaceholder('Agregar tarea…').first().press('Enter');
    await serviceUntil("Carla's new item reaches the service", async () => (await itemsHeld(sid)) === 2);
    assert.deepEqual(await pan(sid), anas);

    await pollUntil(owner.page, "() => Object.values(window.__stored.state?.data?.items ?? {}).some((i) => i.title === 'Leche')");
    assert.equal(await panDone(owner.page), false);
    assert.equal(await panDone(carla.page), false);
    for (const { errors } of all) assert.deepEqual(errors, []);
  } finally {
    for (const { context } of all) await context.close();
  }
});
