// A reminder in the built page: the scheduler runs on the page's clock, so
// advancing the clock past the reminder's moment fires it.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { addFakeHost } from './fakeHost.mjs';
import { appState, openView, withSession } from './session.mjs';

let session;
withSession((s) => (session = s));

const ZONE = 'America/Argentina/Buenos_Aires';
// 2026-03-10 08:49:00 in Buenos Aires (UTC-3).
const T = Date.UTC(2026, 2, 10, 11, 49);
const seed = appState({
  settings: { place: 'top' },
  data: {
    lists: { l1casa0001: { id: 'l1casa0001', name: 'Casa', type: 'tareas', icon: 'home', color: 'azul', folderId: null, order: 0, updatedAt: T } },
    items: {
      i1luz00001: {
        id: 'i1luz00001', listId: 'l1casa0001', title: 'Pagar la luz', done: false, status: 'todo', due: '2026-03-10', time: '09:00',
        prio: 0, desc: '', subs: [], files: [], amount: null, client: '', kind: 'out', cat: '', meal: '', repeat: '', log: [],
        link: '', people: 0, remind: '10 min antes', device: 'win', createdAt: T, updatedAt: T,
      },
    },
  },
});

const calls = (page, command) => page.evaluate((c) => window.__calls.filter((x) => x.command === c).map((x) => x.args), command);
const visibility = (page) => page.evaluate(() => window.__calls.filter((c) => c.command === 'set_panel_visible').map((c) => c.args.visible));

test('a reminder fires when its moment comes: the hidden panel shows and the notice is saved', async () => {
  const { context, page, errors } = await openView(session, 'main', { seed, clock: T, timezoneId: ZONE });
  try {
    await page.waitForFunction(() => window.__calls.some((c) => c.command === 'set_panel_visible'));
    await page.clock.runFor(45_000);
    assert.deepEqual(await visibility(page), [false]);
    assert.equal(await page.evaluate(() => window.__stored.state?.notifs?.length ?? 0), 0);

    await page.clock.runFor(60_000);
    await page.waitForFunction(() => window.__stored.state?.notifs?.length > 0);
    assert.deepEqual(await visibility(page), [false, true]);
    const saved = await page.evaluate(() => window.__stored.state);
    assert.deepEqual(
      saved.notifs.map((n) => [n.id, n.kind, n.title, n.body, n.ref, n.read]),
      [['rem:i1luz00001|2026-03-10|09:00|10', 'reminder', 'Recordatorio: Pagar la luz', 'Hoy a las 09:00', 'i1luz00001', false]],
    );
    assert.deepEqual(Object.keys(saved.reminded), ['i1luz00001|2026-03-10|09:00|10']);
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

test('beside a collapsed panel the reminder shows in the toasts window, and its action runs in the main window', async () => {
  const collapsed = { ...seed, settings: { notif: seed.settings.notif }, collapsed: true };
  const { context, page, errors } = await openView(session, 'main', { seed: collapsed, clock: T, timezoneId: ZONE });
  const toasts = await context.newPage();
  try {
    await addFakeHost(toasts);
    await toasts.goto(session.server.url + '?w=toasts');
    await page.clock.runFor(105_000);
    await toasts.getByText('Recordatorio: Pagar la luz').waitFor();
    assert.equal(await page.getByText('Recordatorio: Pagar la luz').count(), 0);
    const shown = (await calls(toasts, 'show_toasts')).at(-1);
    assert.deepEqual([shown.pad, shown.side, shown.width], [32, 'right', 340 + 64]);
    assert.ok(shown.height > 64);

    await toasts.getByRole('button', { name: 'Hecho' }).click();
    await page.waitForFunction(() => window.__stored.state?.data?.items?.i1luz00001?.done === true);
    await toasts.waitForFunction(() => window.__calls.some((c) => c.command === 'hide_toasts'));
    assert.equal(await toasts.locator('.toast-card').count(), 0);
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});
