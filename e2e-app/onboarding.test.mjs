// A first run of the real program from an empty data folder: local use, the
// set-up with two lists, a restart straight into the app, and a task typed
// into quick capture after pressing its global shortcut on the X server.
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { after, test } from 'node:test';
import { App, run, waitFor } from './harness.mjs';

const STORE = 'brisel.json';
const button = (text) => `//button[normalize-space()='${text}']`;

let app;
after(async () => {
  await app?.stop();
});

async function saved() {
  return JSON.parse(await readFile(app.dataPath(STORE), 'utf8')).state;
}

const liveLists = (state) => Object.values(state?.data?.lists ?? {}).filter((l) => !l.deleted);

function present(label, selector) {
  return app.execute(label, 'return document.querySelector(arguments[0]) !== null;', [selector]);
}

test('first run of a build without a Google client: local use only, set-up with two lists, a restart into the app, and quick capture files a task', async () => {
  app = await App.launch();
  // The test build has no Google client: its first screen offers local use only.
  await waitFor(() => present('main', '.welcome-step'), { timeout: 15_000, what: 'the welcome' });
  const offered = await app.execute('main', "return [...document.querySelectorAll('.welcome-step button')].map((b) => b.textContent.trim());");
  assert.deepEqual(offered, ['Usar sin cuenta (solo este equipo)']);
  await app.click('main', button('Usar sin cuenta (solo este equipo)'));

  for (const step of [0, 1, 2]) {
    await waitFor(() => present('main', `.setup-wizard[data-step="${step}"]`), { timeout: 10_000, what: `set-up step ${step}` });
    await app.click('main', button('Siguiente'));
  }
  await waitFor(() => present('main', '.setup-wizard[data-step="3"]'), { timeout: 10_000, what: 'the list step' });
  // Of the six marked at first, keep Tareas and Recordatorios.
  for (const type of ['reuniones', 'rutinas', 'cobros', 'economia']) await app.click('main', `[data-type="${type}"]`);
  const marked = await app.execute('main', "return [...document.querySelectorAll('[data-type][aria-pressed=\"true\"]')].map((b) => b.dataset.type);");
  assert.deepEqual(marked, ['tareas', 'recordatorios']);
  await app.click('main', button('Crear 2 listas y empezar'));

  await waitFor(() => present('main', '.detail-area[data-view="today"]'), { timeout: 10_000, what: 'the Today view' });
  const state = await waitFor(
    async () => {
      const s = await saved().catch(() => null);
      return s?.stage === 'app' && liveLists(s).length === 2 && s;
    },
    { timeout: 10_000, what: 'the two lists in brisel.json' },
  );
  assert.deepEqual(liveLists(state).map((l) => l.name).sort(), ['Recordatorios', 'Tareas']);
  assert.equal(state.localOnly, true);

  app = await app.relaunch();
  await waitFor(() => present('main', '.detail-area[data-view="today"]'), { timeout: 15_000, what: 'the app after the restart' });
  assert.equal(await present('main', '.onboarding-view'), false);

  const reminders = liveLists(await saved()).find((l) => l.name === 'Recordatorios');
  // The shortcut is registered once the page is in the app; pressing it shows the quick window.
  await waitFor(
    async () => {
      await run('xdotool', ['key', 'ctrl+alt+n']);
      return waitFor(async () => (await app.mapState('quick')) === 'IsViewable', { timeout: 2_000, what: 'the quick window' }).catch(() => false);
    },
    { timeout: 20_000, what: 'the quick window after the shortcut' },
  );
  await waitFor(() => present('quick', `select[aria-label="Lista"] option[value="${reminders.id}"]`), {
    timeout: 10_000,
    what: 'the lists offered to quick capture',
  });
  await app.click('quick', `select[aria-label="Lista"] option[value="${reminders.id}"]`);
  await app.type('quick', '.quick-field', 'Comprar yerba\uE007');

  const item = await waitFor(
    async () => Object.values((await saved()).data.items ?? {}).find((i) => i.title === 'Comprar yerba'),
    { timeout: 10_000, what: 'the task in brisel.json' },
  );
  assert.equal(item.listId, reminders.id);
  await waitFor(async () => (await app.mapState('quick')) !== 'IsViewable', { timeout: 10_000, what: 'the quick window to hide' });
});
