// The tray on a private session bus: the StatusNotifierItem registers with a
// watcher that comes after the program and refuses the first registration (its
// object is not there yet), its picture shows on dark and light panels, a
// primary click (Activate) toggles the panel, a panel without menus of its own
// (ContextMenu) gets the menu on screen, and the menu, read over the D-Bus
// menu protocol, lists the tray's items in order and runs each one; its last
// item ends the program, losing nothing.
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

// Of the pixels of a picture (32-bit ARGB), the share that stands out from a panel of colour `panel`.
function standingOut(argb, panel) {
  const luma = ([r, g, b]) => 0.2126 * r + 0.7152 * g + 0.0722 * b;
  let count = 0;
  for (let i = 0; i < argb.length; i += 4) {
    const alpha = argb[i] / 255;
    const seen = panel.map((under, c) => alpha * argb[i + 1 + c] + (1 - alpha) * under);
    if (Math.abs(luma(seen) - luma(panel)) >= 96) count++;
  }
  return count / (argb.length / 4);
}

test('a watcher that owns its name before its object answers gets the item, with its tooltip, icon and menu', async () => {
  watcher = startDaemon('/usr/bin/python3', [path.join(repoRoot, 'e2e-app/fake-watcher.py'), '--late-object'], {
    ...process.env,
    DBUS_SESSION_BUS_ADDRESS: bus.address,
  });
  const said = linesOf(watcher);
  const registered = await waitFor(() => said.find((line) => line.startsWith('registered ')), {
    what: 'the item to register',
  });
  item = registered.split(' ')[1];
  assert.deepEqual(said.filter((line) => line.startsWith('refused ')), [`refused ${item}`]);
  const props = await call('/StatusNotifierItem', 'org.freedesktop.DBus.Properties.GetAll', 'org.kde.StatusNotifierItem');
  assert.match(props, /'ToolTip': <\('', \[\(\d+, \d+, \[byte 0x/);
  assert.match(props, /'ToolTip': <\('', \[.*\], 'Brisel', ''\)>/s);
  assert.match(props, /'ItemIsMenu': <false>/);
  assert.match(props, /'Menu': <objectpath '\/MenuBar'>/);
});

test('the tray picture shows on a dark panel and on a light one', async () => {
  const served = await call('/StatusNotifierItem', 'org.freedesktop.DBus.Properties.Get', 'org.kde.StatusNotifierItem', 'IconPixmap');
  const [, width, height, bytes] = /\[\((\d+), (\d+), \[([^\]]*)\]\)/.exec(served);
  const argb = bytes.split(',').map((b) => parseInt(b.replace('byte', ''), 16));
  assert.equal(argb.length, width * height * 4);
  for (const panel of [[0x20, 0x20, 0x20], [0x2e, 0x34, 0x40], [0xf0, 0xf0, 0xf0], [0xff, 0xff, 0xff]])
    assert.ok(standingOut(argb, panel) >= 0.1, `the picture hardly shows on the panel ${panel}: ${standingOut(argb, panel)}`);
});

test('a primary click on the item toggles the panel', async () => {
  const mapped = async () => (await app.mapState('main')) === 'IsViewable';
  await waitFor(mapped, { what: 'the panel at start' });
  await call('/StatusNotifierItem', 'org.kde.StatusNotifierItem.Activate', '0', '0');
  await waitFor(async () => !(await mapped()), { timeout: 10_000, what: 'the panel to hide' });
  await call('/StatusNotifierItem', 'org.kde.StatusNotifierItem.Activate', '0', '0');
  await waitFor(mapped, { timeout: 10_000, what: 'the panel to show again' });
});

// The program's popup menu on screen (an override-redirect window of that type): where it is.
async function popupMenu() {
  const tree = await run('xwininfo', ['-root', '-children']);
  for (const [, id] of tree.matchAll(/^\s+(0x[0-9a-f]+)/gm)) {
    if (!/_NET_WM_WINDOW_TYPE_POPUP_MENU/.test(await run('xprop', ['-id', id, '_NET_WM_WINDOW_TYPE']).catch(() => ''))) continue;
    const info = await run('xwininfo', ['-id', id]).catch(() => '');
    if (!/Map State: IsViewable/.test(info)) continue;
    const field = (name) => Number(new RegExp(`${name}:\\s+(-?\\d+)`).exec(info)[1]);
    return { x: field('Absolute upper-left X'), y: field('Absolute upper-left Y') };
  }
  return null;
}

test('a panel that asks for the menu (ContextMenu) gets it where it points, and a key chooses from it', async () => {
  await app.execute('toasts', "window.__chosen = []; window.__BRISEL_INTERNALS__.listen('tray', (p) => window.__chosen.push(p));");
  await run('xdotool', ['mousemove', '1', '1']); // away from where the menu opens
  await call('/StatusNotifierItem', 'org.kde.StatusNotifierItem.ContextMenu', '700', '400');
  const menu = await waitFor(popupMenu, { timeout: 10_000, what: 'the tray menu on screen' });
  assert.ok(Math.abs(menu.x - 700) <= 8 && Math.abs(menu.y - 400) <= 8, `the menu is at ${JSON.stringify(menu)}`);
  await run('xdotool', ['key', 'Down', 'Return']); // the first entry
  assert.deepEqual(await waitFor(() => app.execute('toasts', 'return window.__chosen.length ? window.__chosen : null;'), {
    timeout: 10_000,
    what: 'the chosen entry',
  }), ['toggle']);
  await waitFor(async () => !(await popupMenu()), { timeout: 10_000, what: 'the menu to close' });
  assert.doesNotMatch(app.output(), /Gtk-CRITICAL|no trigger event/);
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
  assert.doesNotMatch(app.output(), /(GLib|GLib-GIO|Gtk)-CRITICAL/);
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
