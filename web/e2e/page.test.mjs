// The built page in a real browser, with a fake desktop shell in place.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync, mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { openView as open, shots, startSession } from './session.mjs';

let session;

before(async () => {
  session = await startSession();
});

after(async () => {
  await session?.close();
});

const openView = (w, options) => open(session, w, options);

describe('each window mounts its view', () => {
  for (const w of ['main', 'quick', 'popup', 'island', 'toasts']) {
    test(w, async () => {
      const { context, page, errors } = await openView(w);
      try {
        assert.equal(await page.evaluate(() => document.documentElement.dataset.window), w);
        assert.equal(await page.evaluate(() => document.documentElement.dataset.platform), 'win');
        assert.ok(await page.evaluate(() => document.getElementById('root').childElementCount > 0));
        assert.deepEqual(errors, []);
      } finally {
        await context.close();
      }
    });
  }
});

test('on first run the main window asks the shell for a centred 560×640 window', async () => {
  const { context, page } = await openView('main');
  try {
    await page.waitForFunction(() => window.__calls.some((c) => c.command === 'set_centered_window'));
    const calls = await page.evaluate(() => window.__calls);
    const layout = calls.filter((c) => c.command === 'set_centered_window' || c.command === 'set_panel_layout');
    assert.deepEqual(layout[0], { command: 'set_centered_window', args: { width: 560, height: 640 } });
    assert.ok(!calls.some((c) => c.command === 'set_panel_layout'));
    assert.ok(calls.some((c) => c.command === 'plugin:store|load'));
  } finally {
    await context.close();
  }
});

describe('screenshots of the main window', () => {
  for (const scheme of ['dark', 'light']) {
    test(scheme, async () => {
      const { context, page } = await openView('main', { colorScheme: scheme, viewport: { width: 560, height: 640 } });
      try {
        await page.waitForFunction((mode) => document.documentElement.dataset.mode === mode, scheme);
        await page.evaluate(() => document.fonts.ready);
        await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
        mkdirSync(shots, { recursive: true });
        await page.screenshot({ path: join(shots, `main-${scheme}.png`), animations: 'disabled' });
        assert.ok(existsSync(join(shots, `main-${scheme}.png`)));
      } finally {
        await context.close();
      }
    });
  }
});
