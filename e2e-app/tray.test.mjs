// The tray on a private session bus: the StatusNotifierItem registers with a
// watcher that comes after the program, a primary click (Activate) toggles the
// panel, and the menu, read over the D-Bus menu protocol, lists the tray's items
// in order and runs each one; its last item ends the program, losing nothing.
import assert from 'node:assert/strict';
import { mkdtemp, readFile, rm } from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { linesOf, startBus, startDaemon } from './bus.mjs';
import { alive, App, descendants, repoRoot, run, waitFor } from './harness.mjs';
import { appState } from './seed.mjs';

// The tray's items by id, in order; a separator is "—".
const MENU = [
  ['toggle', 'Mostrar u ocultar Brisel'],
  ['quick', 'Captura rápida'],
  ['note', 'Nueva nota'],
  ['', '—'],
  ['pause', 'Pausar o reanudar sincronización'],
  ['settings', 'Ajustes'],
  ['', '—'],
  ['quit', 'Salir de Brisel'],
];
const SAVED = appState({
  data: { lists: { l1: { id: 'l1', name: 'Casa', type: 'tareas', icon: 'listTodo', color: 'violeta', folderId: null, order: 0, updatedAt: 1 } } },
});

let root, bus, watcher, app, item;
before(async () => {
  root = await mkdtemp(path.join(process.env.BRISEL_E2E_TMP || os.tmpdir(), 'brisel-tray-'));
  bus = await startBus(root);
  app = await App.launch({ dataFiles: { 'brisel.json': JSON.stringify(SAVED) }, env: { DBUS_SESSION_BUS_ADDRESS: bus.address } });
});
after(async () => {
  watcher?.kill('SIGTERM');
  bus?.daemon.kill('SIGTERM');
  await app?.stop();
  if (root) await rm(root, { recursive: true, force: true });
});

// Calls a method of the item's service; answers gdbus's text of the reply.
function call(objectPath, method, ...args) {
  return run('gdbus', ['call', '--address', bus.address, '--dest', item, '--object-path', objectPath, '--method', method, '--', ...args]);
}

// The menu's entries in order: [id, label or "—" for a separator].
async function menuEntries() {
  const layout = await call('/MenuBar', 'com.canonical.dbusmenu.GetLayout', '0', '-1', '[]');
  return [...layout.matchAll(/<\((\d+), \{([^}]*)\}/g)].map(([, id, props]) => [
    Number(id),
    /'type': <'separator'>/.test(props) ? '—' : /'label': <'([^']*)'>/.exec(props)?.[1],
  ]);
}

test('a watcher that comes after the program gets the item, with its tooltip, icon and menu', async () => {
  watcher = startDaemon('/usr/bin/python3', [path.join(repoRoot, 'e2e-app/fake-watcher.py')], {
    ...process.env,
    DBUS_SESSION_BUS_ADDRESS: bus.address,
  });
  const said = linesOf(watcher);
  const registered = await waitFor(() => said.find((line) => line.startsWith('registered ')), {
    what: 'the item to register',
  });
  item = registered.split(' ')[1];
  const props = await call('/StatusNotifierItem', 'org.freedesktop.DBus.Properties.GetAll', 'org.kde.StatusNotifierItem');
  assert.match(props, /'ToolTip': <\('', \[\(\d+, \d+, \[byte 0x/);
  assert.match(props, /'ToolTip': <\('', \[.*\], 'Brisel', ''\)>/s);
  assert.match(props, /'ItemIsMenu': <false>/);
  assert.match(props, /'Menu': <objectpath '\/MenuBar'>/);
});

test('a primary click on the item toggles the panel', async () => {
  const mapped = async () => (await app.mapState('main')) === 'IsViewable';
  await waitFor(mapped, { what: 'the panel at start' });
  await call('/StatusNotifierItem', 'org.kde.StatusNotifierItem.Activate', '0', '0');
  await waitFor(async () => !(await mapped()), { timeout: 10_000, what: 'the panel to hide' });
  await call('/StatusNotifierItem', 'org.kde.StatusNotifierItem.Activate', '0', '0');
  await waitFor(mapped, { timeout: 10_000, what: 'the panel to show again' });
});

test('the menu lists the tray items in order, and choosing one runs it', async () => {
  const entries = await menuEntries();
  assert.deepEqual(entries.map(([, label]) => label), MENU.map(([, label]) => label));
  await app.execute('toasts', "window.__tray = []; window.__BRISEL_INTERNALS__.listen('tray', (p) => window.__tray.push(p));");
  const ids = ['toggle', 'quick', 'note', 'pause', 'settings'];
  for (const id of ids) {
    const [entry] = entries[MENU.findIndex(([itemId]) => itemId === id)];
    await call('/MenuBar', 'com.canonical.dbusmenu.Event', String(entry), 'clicked', '<0>', '0');
  }
  const heard = await waitFor(() => app.execute('toasts', 'return window.__tray.length === 5 ? window.__tray : null;'), {
    timeout: 10_000,
    what: 'five tray events',
  });
  assert.deepEqual(heard, ids);

  // One entry read alone, as panels do on opening a submenu.
  const [last] = entries.at(-1);
  assert.match(await call('/MenuBar', 'com.canonical.dbusmenu.GetLayout', String(last), '0', '[]'), new RegExp(`^\\(uint32 \\d+, \\(${last}, \\{[^}]*'label': <'Salir de Brisel'>`));
  assert.doesNotMatch(app.output(), /GLib(-GIO)?-CRITICAL/);
});

test('«Salir de Brisel» ends the program with status 0 after saving what was just typed', async () => {
  await app.execute('main', "document.querySelector('.modal-backdrop, .settings')?.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape', bubbles: true }));");
  await app.click('main', "//button[contains(@class, 'nav-item')][.//span[@class='nav-label'][normalize-space()='Casa']]");
  await app.type('main', 'input[placeholder="Agregar tarea…"]', 'Comprar yerba\uE007');
  const [quit] = (await menuEntries()).at(-1);
  const helpers = descendants(app.pid);
  await call('/MenuBar', 'com.canonical.dbusmenu.Event', String(quit), 'clicked', '<0>', '0');
  const status = await app.exited;
  assert.equal(status.code, 0, app.output());
  await waitFor(() => helpers.every((pid) => !alive(pid)), { what: 'the helper processes to end' });
  const saved = JSON.parse(await readFile(app.dataPath('brisel.json'), 'utf8'));
  assert.deepEqual(Object.values(saved.state.data.items ?? {}).map((i) => i.title), ['Comprar yerba']);
});
