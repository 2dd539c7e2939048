// Orders whose reading would be plainly broken are handed on whole: to the AI when one
// is connected, else "No entendí"; never saved as a wrong record.
import { calls, commandsCalled, resetHost } from './fakeHost';
import { afterEach, beforeEach, expect, it, vi } from 'vitest';
import { run } from '../../src/assistant/pipeline';
import { appStore } from '../../src/store/appStore';
import { freshStore, items, state, withLists } from './fixture';

const GEMINI = { gemini: { fast: 'gemini-2.5-flash', quality: 'gemini-2.5-flash', models: ['gemini-2.5-flash'] } };

beforeEach(() => {
  resetHost();
  freshStore();
  withLists();
});
afterEach(() => vi.useRealTimers());

const orders = [
  'recordame el 30 de febrero pagar',
  'poné un timer de 0 minutos',
  'agregá tornillos a la lista de la ferretería',
  'recordame a las 25 llamar a Juan',
  'no me molestes hasta que vuelva',
  'abrime la lista de la ferretería',
  // The second half reads as an order, the first does not: neither is done on its own.
  'recordame y anotá leche',
];

it.each(orders)('without an AI, «%s» is not understood and nothing is saved', async (order) => {
  const before = items().length;
  await expect(run(order, 'bar')).resolves.toEqual({
    ok: false,
    word: 'No entendí',
    detail: 'Probá: «recordame mañana a las 9…», «temporizador de 5 min», «anotá comprar pan».',
  });
  expect(items()).toHaveLength(before);
  expect(state().timers).toEqual([]);
  expect(state().settings.quietUntil ?? 0).toBe(0);
  expect(commandsCalled()).not.toContain('list_apps');
  expect(state().toasts.some((t) => t.key === 'unknown')).toBe(true);
});

it('with an AI, the whole order goes to it', async () => {
  appStore.setState((s) => ({ settings: { ...s.settings, ai: { ...s.settings.ai, conns: GEMINI, commands: true } } }));
  await run(orders[0]!, 'bar');
  const asked = calls.find((c) => c.command === 'ai_complete');
  expect(JSON.stringify(asked?.args)).toContain(orders[0]);
});
