// The pipeline around the executor: questions, the AI interpreter, the offer
// to keep an order that was not understood, spoken orders and invite links.
import { answers, calls, resetHost } from './fakeHost';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { run } from '../../src/assistant/pipeline';
import { appStore } from '../../src/store/appStore';
import { freshStore, items, state, T0, withLists } from './fixture';

const GEMINI = { gemini: { fast: 'gemini-2.5-flash', quality: 'gemini-2.5-flash', models: ['gemini-2.5-flash'] } };

function connectAi(commands = true): void {
  appStore.setState((s) => ({ settings: { ...s.settings, ai: { ...s.settings.ai, conns: GEMINI, commands } } }));
}

const aiAnswers = (text: string) => answers.set('ai_complete', () => text);

beforeEach(() => {
  resetHost();
  freshStore();
  withLists();
});
afterEach(() => vi.useRealTimers());

describe('an order the parser does not know', () => {
  it('without an AI: "No entendí", examples, and a notice that keeps it as a task', async () => {
    const outcome = await run('hola', 'bar');
    expect(outcome).toEqual({
      ok: false,
      word: 'No entendí',
      detail: 'Probá: «recordame mañana a las 9…», «temporizador de 5 min», «anotá comprar pan».',
    });
    const notice = state().toasts.find((t) => t.key === 'unknown')!;
    expect(notice).toMatchObject({ say: true, ms: 15_000, title: 'No entendí la orden', body: outcome.detail });
    expect(notice.actions!.map((a) => a.label)).toEqual(['Guardar como tarea']);

    notice.actions![0]!.run();
    await vi.waitFor(() => expect(state().okFlash).toMatchObject({ word: 'Anotado', detail: 'hola · en Tareas' }));
    expect(items().filter((i) => i.title === 'hola')).toHaveLength(1);
  });

  it('the notice leaves after 15 s; a text of 2 characters gets none', async () => {
    await run('hola', 'bar');
    vi.advanceTimersByTime(15_000);
    expect(state().toasts).toEqual([]);
    await run('ok', 'bar');
    expect(state().toasts).toEqual([]);
    expect(state().okFlash?.word).toBe('No entendí');
  });

  it.each([
    ['  ok  ', false],
    ['xyz', true],
  ])('«%s» is offered as a task: %s (more than 2 characters once trimmed)', async (text, offered) => {
    await run(text, 'bar');
    expect(state().toasts.some((t) => t.key === 'unknown')).toBe(offered);
  });

  it('a question without an AI asks to connect one and is not offered as a task', async () => {
    await expect(run('¿por qué el cielo es azul?', 'bar')).resolves.toEqual({
      ok: false,
      word: 'No entendí',
      detail: 'Esa pregunta necesita una IA (conectala en Ajustes › IA y voz).',
    });
    expect(state().toasts).toEqual([]);
  });

  it('a spoken order repeats what was heard', async () => {
    const outcome = await run('hola che', 'voice');
    expect(outcome.detail).toBe('Escuché: «hola che». Probá: «recordame mañana a las 9…», «temporizador de 5 min», «anotá comprar pan».');
  });
});

describe('a sentence that holds two orders', () => {
  const sentences = ['abrí recordatorios y agregá leche', 'recordame mañana a las 9 pagar el gas y poné un temporizador de 5 minutos'];

  it.each(sentences)('«%s» is not understood without an AI, and neither half is carried out', async (text) => {
    await expect(run(text, 'bar')).resolves.toEqual({
      ok: false,
      word: 'No entendí',
      detail: 'Probá: «recordame mañana a las 9…», «temporizador de 5 min», «anotá comprar pan».',
    });
    expect(items().map((i) => i.title)).toEqual(['Tomar agua']);
    expect(state()).toMatchObject({ view: null, timers: [] });
    expect(state().toasts.map((t) => t.key)).toEqual(['unknown']);
  });

  it('goes whole to the AI when one is connected', async () => {
    connectAi();
    aiAnswers('{"kind":"reply","text":"Hecho"}');
    await run(sentences[0]!, 'bar');
    const asked = calls.find((c) => c.command === 'ai_complete');
    expect(JSON.stringify(asked?.args)).toContain(sentences[0]);
  });
});

describe('questions about the user\'s own data', () => {
  it.each([
    ['¿qué hora es?', 'Son las 11:00.'],
    ['qué tengo hoy', 'Hoy te falta un hábito: Tomar agua.'],
    ['¿Qué tengo mañana?', 'Mañana no tenés nada anotado.'],
    ['resumen de la semana', 'Semana tranquila: no tenés nada que venza en estos días.'],
    ['¿qué sigue?', 'No tenés nada con hora por delante.'],
    ['cuánto falta', 'No hay nada corriendo ahora.'],
    ['cómo voy con el agua', 'Tomar agua: 0 de 8 vasos. Racha de 0 días.'],
    ['¿qué cambió?', 'No hay cambios nuevos en lo compartido.'],
  ])('«%s» is answered at once, without any AI, even with one connected', async (q, text) => {
    connectAi();
    await expect(run(q, 'bar')).resolves.toEqual({ ok: true, word: 'Respuesta', detail: text });
    expect(calls.filter((c) => c.command === 'ai_complete')).toEqual([]);
    expect(state()).toMatchObject({ answer: { q, text, by: 'brisel' }, asking: false, okFlash: null });
  });
});

describe('with an AI connected', () => {
  it('a reply becomes the answer, kept as text, with no outcome flash', async () => {
    connectAi();
    aiAnswers('{"kind":"reply","text":"<b>Hola</b>, ¿en qué te ayudo?"}');
    const outcome = await run('hola', 'bar');
    expect(outcome).toEqual({ ok: true, word: 'Respuesta', detail: '<b>Hola</b>, ¿en qué te ayudo?' });
    expect(state()).toMatchObject({
      answer: { q: 'hola', text: '<b>Hola</b>, ¿en qué te ayudo?', by: 'gemini', at: T0, spoken: true },
      asking: false,
      okFlash: null,
      moodFlash: { mood: 'habla' },
    });
  });

  it('is asked while it thinks, and its order is carried out', async () => {
    connectAi();
    let thinking: unknown;
    answers.set('ai_complete', () => {
      thinking = { asking: state().asking, mood: state().moodFlash, answer: state().answer };
      return '{"kind":"task","title":"Pagar la luz","due":null,"time":"","list":null}';
    });
    appStore.setState({ answer: { q: 'x', text: 'vieja', by: 'brisel', at: 1, spoken: false } });
    await expect(run('que no se me pase pagar la luz', 'bar')).resolves.toEqual({ ok: true, word: 'Anotado', detail: 'Pagar la luz · en Tareas' });
    expect(thinking).toEqual({ asking: true, mood: { mood: 'piensa', until: T0 + 20_000 }, answer: null });
    expect(state().asking).toBe(false);
  });

  it.each([
    ['a kind the executor does not know', () => aiAnswers('{"kind":"bailar"}'), 'Probá decirlo de otra forma.'],
    [
      'a failure of the service',
      () => answers.set('ai_complete', () => Promise.reject('BAD_KEY: clave vencida')),
      'La IA no pudo ayudar: La clave no es válida o no tiene permisos. Volvé a conectarla. (clave vencida)',
    ],
    ['no provider left to ask', () => answers.set('ai_complete', () => Promise.reject('NO_AI')), 'La IA no pudo ayudar: No hay ninguna IA conectada.'],
  ])('%s still ends as "No entendí" with the offer to keep it', async (_, script, detail) => {
    connectAi();
    script();
    await expect(run('hacé magia', 'bar')).resolves.toEqual({ ok: false, word: 'No entendí', detail });
    expect(state().toasts.map((t) => t.key)).toEqual(['unknown']);
    expect(state().asking).toBe(false);
  });

  it('is not asked when orders by AI are off', async () => {
    connectAi(false);
    await expect(run('hacé magia', 'bar')).resolves.toMatchObject({ word: 'No entendí', detail: 'Probá decirlo de otra forma.' });
    expect(calls.some((c) => c.command === 'ai_complete')).toBe(false);
  });

  it('a spoken order waits in the "thinking" state, which ends on every path', async () => {
    connectAi();
    let during = '';
    answers.set('ai_complete', () => {
      during = state().voice;
      return Promise.reject('TIMEOUT');
    });
    await run('hacé magia', 'voice');
    expect(during).toBe('thinking');
    expect(state().voice).toBe('idle');
  });
});

it('an invite link opens the join dialog instead of running as an order', async () => {
  const link = `  https://sitio.example/i/AbCdEf123456#${'x'.repeat(24)}.${'K'.repeat(43)}  `;
  appStore.setState({ hidden: true });
  await expect(run(link, 'bar')).resolves.toEqual({ ok: true, word: 'Invitación', detail: 'Abrí la invitación para unirte' });
  expect(state()).toMatchObject({ modal: { type: 'join', link: link.trim() }, hidden: false, okFlash: null });
});

describe('a very long order', () => {
  const long = 'palabra '.repeat(2500).trim();

  it.each([
    ['kept as a task from the offer', long, true],
    ['a reminder', 'recordame mañana a las 9 ' + long, false],
    ['a task', 'anotá ' + long, false],
  ])('%s saves a title of 500 characters', async (_what, text, offer) => {
    await run(text, 'bar');
    if (offer) state().toasts.find((t) => t.key === 'unknown')!.actions![0]!.run();
    const saved = () => items().filter((i) => /^palabra/i.test(i.title));
    await vi.waitFor(() => expect(saved()).toHaveLength(1));
    expect(saved()[0]!.title.length).toBe(500);
  });
});
