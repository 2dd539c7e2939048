// The settings in a real browser with the fake shell: every page opens from
// the home, one control on each changes the saved state, and each page is
// photographed dark and light.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { appState, hostEvent, openView, shots, withSession } from './session.mjs';

let session;
withSession((s) => (session = s));

const DAY = 86_400_000;

function seed() {
  const t = Date.now();
  const note = { id: 'n1viej0001', title: 'Ideas viejas', html: '<p>x</p>', pinned: false, listId: null, files: [], device: 'win', createdAt: t - 9 * DAY, updatedAt: t - 2 * DAY, deleted: true };
  // Past the 30 days of the trash: goes by itself when the panel starts.
  const gone = { ...note, id: 'n2gone0001', title: 'Muy vieja', updatedAt: t - 31 * DAY };
  const notifs = [
    { id: 'nt1', kind: 'reminder', title: 'Pagar la luz', body: 'Vence hoy', at: t - 60_000, read: false, cleared: true },
    { id: 'nt2', kind: 'update', title: 'Versión nueva', at: t - 1.5 * DAY, read: true, cleared: false },
  ];
  return appState({ data: { notes: { [note.id]: note, [gone.id]: gone } }, notifs });
}

const saved = (page) => page.evaluate(() => window.__stored.state);

async function shoot(page, name) {
  await page.evaluate(() => document.fonts.ready);
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
  mkdirSync(shots, { recursive: true });
  await page.screenshot({ path: join(shots, name), animations: 'disabled', fullPage: true });
}

/** Waits until the saved state satisfies `check` (it is saved 300 ms after the last change). */
async function savedWhere(page, check) {
  const fn = `(${check.toString()})(window.__stored.state ?? {})`;
  await page.waitForFunction(fn);
  return saved(page);
}

// Per page: the change made and the saved state it must leave.
const PAGES = [
  ['Panel', async (page) => page.getByRole('switch', { name: 'Siempre encima' }).click(), (s) => s.settings?.onTop === false],
  ['Apariencia', async (page) => page.getByRole('radio', { name: 'Compacta' }).click(), (s) => s.settings?.density === 'compact'],
  ['Inicio y atajos', async (page) => page.getByRole('switch', { name: 'Empezar comprimido' }).click(), (s) => s.settings?.startCollapsed === true],
  ['IA y voz', async (page) => page.getByRole('switch', { name: 'Repartir pedidos' }).click(), (s) => s.settings?.ai?.spread === false],
  ['Cuenta y equipos', null, null],
  ['Nubes vinculadas', null, null],
  [
    'Avisos',
    async (page) => {
      await page.getByRole('switch', { name: 'Todos los días, en este horario' }).click();
      await page.getByRole('button', { name: 'Miércoles' }).click();
      // The hour's digits move on to the minutes; an emptied end keeps its time.
      await page.getByLabel('Desde').fill('');
      await page.getByLabel('Desde').pressSequentially('2330');
      await page.getByLabel('Hasta').fill('');
      await page.getByLabel('Hasta').press('Enter');
      assert.equal(await page.getByLabel('Hasta').inputValue(), '08:00');
    },
    (s) => s.settings?.quiet?.on === true && JSON.stringify(s.settings.quiet.days) === '[0,1,3,4,5,6]' && s.settings.quiet.from === '23:30' && s.settings.quiet.to === '08:00',
  ],
  [
    'Historial',
    async (page) => {
      await page.getByRole('radio', { name: 'Actualizaciones' }).click();
      await page.getByText('Versión nueva').waitFor();
      assert.equal(await page.getByText('Pagar la luz').count(), 0);
      await page.getByRole('radio', { name: 'Todo' }).click();
      await page.getByText('Pagar la luz').waitFor();
      await page.getByRole('button', { name: 'Borrar historial' }).click();
      await page.getByRole('button', { name: 'Borrar', exact: true }).click();
    },
    (s) => Array.isArray(s.notifs) && s.notifs.length === 0,
  ],
  [
    'Datos',
    async (page) => {
      await page.getByText('Nota · eliminada hace 2 días').waitFor();
      assert.equal(await page.getByText('Muy vieja').count(), 0);
      await page.getByRole('button', { name: 'Restaurar' }).click();
      await page.getByText('La papelera está vacía.').waitFor();
    },
    (s) => s.data?.notes?.n1viej0001?.deleted === false && !s.data.notes.n2gone0001,
  ],
  ['Acerca de Brisel', null, null],
];

describe('settings: every page, one change each, dark and light', () => {
  for (const scheme of ['dark', 'light']) {
    test(scheme, async () => {
      const { context, page, errors } = await openView(session, 'main', { seed: seed(), colorScheme: scheme, viewport: { width: 760, height: 1500 } });
      try {
        await hostEvent(page, 'tray', 'settings');
        await page.getByRole('heading', { name: 'Ajustes', level: 2 }).waitFor();
        await page.waitForFunction((mode) => document.documentElement.dataset.mode === mode, scheme);
        const summaries = await page.locator('.settings-summary').allTextContents();
        assert.deepEqual(summaries.slice(0, 4), ['Derecha · Flotante · 288 px', 'Tema del sistema · Vidrio 55 %', 'Se abre al iniciar · Ctrl + Alt + B', 'Sin IA conectada · voz con Ctrl + Alt + V']);
        assert.equal(summaries.at(-1), 'Versión 0.1.12');
        await shoot(page, `settings-home-${scheme}.png`);
        for (const [label, change, check] of PAGES) {
          await page.locator('.settings-nav-row', { hasText: label }).click();
          await page.getByRole('heading', { name: label, level: 2 }).waitFor();
          await shoot(page, `settings-${label.split(' ')[0].toLowerCase()}-${scheme}.png`);
          if (change) {
            await change(page);
            await savedWhere(page, check);
          }
          await page.getByRole('button', { name: 'Volver', exact: true }).click();
          await page.getByRole('heading', { name: 'Ajustes', level: 2 }).waitFor();
        }
        await page.locator('.settings-nav-row', { hasText: 'Acerca de Brisel' }).click();
        await page.getByRole('button', { name: 'Repetir la configuración inicial' }).click();
        await savedWhere(page, (s) => s.stage === 'setup');
        assert.deepEqual(errors, []);
      } finally {
        await context.close();
      }
    });
  }
});

test('the settings are a chunk of their own, loaded when first opened', async () => {
  const { context, page } = await openView(session, 'main', { seed: seed(), viewport: { width: 760, height: 900 } });
  try {
    const loaded = () => page.evaluate(() => performance.getEntriesByType('resource').some((e) => /SettingsView-/.test(e.name)));
    assert.equal(await loaded(), false);
    await hostEvent(page, 'tray', 'settings');
    await page.getByRole('heading', { name: 'Ajustes', level: 2 }).waitFor();
    assert.equal(await loaded(), true);
  } finally {
    await context.close();
  }
});
