// Shared set-up of the browser tests: one Chromium, one static server of the
// built page, and views opened with the fake desktop shell installed.
import { existsSync } from 'node:fs';
import { after, before } from 'node:test';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { contrastInPage } from './contrast.mjs';
import { addFakeHost } from './fakeHost.mjs';
import { serveDist } from './server.mjs';

export const repo = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
export const dist = process.env.BRISEL_DIST ? resolve(process.env.BRISEL_DIST) : join(repo, 'dist');
export const shots = join(repo, 'build', 'screenshots');

/** Starts the browser (with `args` added to its command line) and the server; `close` ends both. */
export async function startSession({ args = [] } = {}) {
  if (!existsSync(join(dist, 'index.html'))) throw new Error(`build the page first: cd web && npx vite build (looked in ${dist})`);
  const server = await serveDist(dist);
  const browser = await chromium.launch({
    executablePath: '/usr/bin/chromium',
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync', ...args],
  });
  return {
    browser,
    server,
    async close() {
      await browser.close();
      await server.close();
    },
  };
}

/** One session for the tests of a file; `use` receives it once started. */
export function withSession(use, options) {
  let session;
  before(async () => {
    session = await startSession(options);
    use(session);
  });
  after(async () => {
    await session?.close();
  });
}

/**
 * A saved state for `seed` that starts in the app stage with local data only:
 * `data` holds the record collections, `settings` overrides defaults (the
 * morning summaries are off unless `settings.notif` turns them on).
 */
export function appState({ data = {}, settings = {}, ...rest } = {}) {
  // The morning summaries would come at whatever hour a test runs; a test that
  // wants them turns them on.
  const notif = { digest: false, week: false, ...settings.notif };
  return { stage: 'app', localOnly: true, data, settings: { ...settings, notif }, ...rest };
}

/** A list record stamped at `at`. */
export const listRecord = (at, id, name, type, color, order) => ({ id, name, type, icon: 'home', color, folderId: null, order, updatedAt: at });

/** A complete item record due on `day`, stamped at `at`; `fields` changes the rest. */
export const itemRecord = (at, day, id, listId, title, fields) => ({
  id, listId, title, done: false, status: 'todo', due: day, time: '', prio: 0, desc: '', subs: [], files: [], amount: null, client: '',
  kind: 'out', cat: '', meal: '', repeat: '', log: [], link: '', people: 0, remind: 'none', device: 'mac', createdAt: at, updatedAt: at, ...fields,
});

/**
 * Opens the view `w` in a new browser context. `seed` is the saved state the
 * fake shell's store answers for the key "state" (first run when absent).
 * `clock` (milliseconds) installs Playwright's fake clock at that time.
 * `composited` false starts it on a screen without a compositing manager.
 */
export async function openView(session, w, { seed, clock, composited = true, ...options } = {}) {
  const context = await session.browser.newContext(options);
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error));
  if (clock !== undefined) await page.clock.install({ time: clock });
  if (!composited) await page.addInitScript(() => (window.__fakeComposited = false));
  await addFakeHost(page, seed === undefined ? null : { state: seed });
  await page.goto(session.server.url + (w === 'main' ? '' : '?w=' + w));
  await page.waitForFunction(() => document.getElementById('root')?.childElementCount > 0);
  return { context, page, errors };
}

/** Sends a host event once the page listens for it: on a busy machine the first view may show before. */
export async function hostEvent(page, event, payload) {
  await page.waitForFunction((name) => window.__hostListens(name), event);
  await page.evaluate(([name, value]) => window.__hostEvent(name, value), [event, payload]);
}

/** The contrast ratio of `text`'s colour on `card`'s background (see contrast.mjs). */
export function contrast(page, text, card) {
  return page.evaluate(`(${contrastInPage})(${JSON.stringify(text)}, ${JSON.stringify(card)})`);
}
