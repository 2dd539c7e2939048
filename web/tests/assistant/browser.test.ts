// Outside the desktop host: what only the installed app can do says so, and
// the search opens the panel's own palette with the query.
import { afterEach, beforeEach, expect, it, vi } from 'vitest';
import { run } from '../../src/assistant/pipeline';
import { appStore } from '../../src/store/appStore';
import { answerScreenRequests } from '../../src/popup/menus';
import { freshStore, state } from './fixture';

beforeEach(() => freshStore());
afterEach(() => vi.useRealTimers());
// The main window shows the palette and the dialogs the features ask for.
beforeEach(() => answerScreenRequests());

it.each([
  ['abrí Spotify', 'Abrir apps funciona en la app instalada.'],
  ['ordená mi escritorio', 'Ordenar el escritorio funciona en la app instalada.'],
])('«%s» → "No pude"', async (order, detail) => {
  await expect(run(order, 'bar')).resolves.toEqual({ ok: false, word: 'No pude', detail });
});

it('a search shows the panel and opens the palette with the query', async () => {
  appStore.setState({ hidden: true, quiet: true });
  await expect(run('buscá facturas de luz', 'bar')).resolves.toEqual({ ok: true, word: 'Buscando', detail: 'Facturas de luz' });
  expect(state()).toMatchObject({ hidden: false, quiet: false, palette: { q: 'Facturas de luz', i: 0 } });
});
