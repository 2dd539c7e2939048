// @vitest-environment node
// Sealed values travel between platforms: the same source sealed in Chromium
// unseals here, in Node, and the other way round.
import { transform } from 'esbuild';
import { chromium, type Browser, type Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { randomToken, seal, unseal } from '../../src/share/seal';
import source from '../../src/share/seal.ts?raw';

let browser: Browser;
let page: Page;

beforeAll(async () => {
  const { code } = await transform(source, { loader: 'ts', format: 'esm' });
  browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: ['--no-sandbox', '--disable-gpu'] });
  page = await browser.newPage();
  // A secure context, so the page has crypto.subtle.
  await page.route('https://seal.test/', (route) => route.fulfill({ contentType: 'text/html', body: '<!doctype html><title>seal</title>' }));
  await page.route('https://seal.test/seal.js', (route) => route.fulfill({ contentType: 'text/javascript', body: code }));
  await page.goto('https://seal.test/');
  await page.addScriptTag({ type: 'module', content: "import * as m from '/seal.js'; window.seal = m;" });
  await page.waitForFunction('window.seal !== undefined');
}, 60_000);

afterAll(async () => browser?.close());

type SealModule = { seal: typeof seal; unseal: typeof unseal };

describe('sealing across platforms', () => {
  const key = randomToken();
  const values = [{ n: 'Ana' }, { id: 'i1', title: 'Leche 🥛 y pan', desc: 'x'.repeat(3000), _n: 'Beto' }];

  it('unseals in Node what Chromium sealed, small and compressed', async () => {
    for (const value of values) {
      const text = await page.evaluate(([k, v]) => ((window as unknown as { seal: SealModule }).seal).seal(k as string, v), [key, value] as const);
      expect(await unseal(key, text)).toEqual(value);
    }
  });

  it('unseals in Chromium what Node sealed', async () => {
    for (const value of values) {
      const text = await seal(key, value);
      const back = await page.evaluate(([k, t]) => ((window as unknown as { seal: SealModule }).seal).unseal(k, t), [key, text] as const);
      expect(back).toEqual(value);
    }
  });
});
