// What is read aloud: answers to spoken questions, and outcomes of spoken
// orders when replies are on. Local answers and the voice are stubbed.
import { resetHost } from './fakeHost';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { speakingMoodMs } from '../../src/assistant/bubble';
import { run, type OrderSource } from '../../src/assistant/pipeline';
import { appStore } from '../../src/store/appStore';
import { freshStore, state, T0, withLists } from './fixture';

const later = vi.hoisted(() => ({ localAnswer: vi.fn((_: string): string | null => null), speak: vi.fn() }));
vi.mock('../../src/voice/speak', async (original) => ({ ...(await original<object>()), sayAloud: later.speak }));
vi.mock('../../src/assistant/answers', async (original) => ({ ...(await original<object>()), localAnswer: later.localAnswer }));

function replies(on: boolean): void {
  appStore.setState((s) => ({ settings: { ...s.settings, voice: { ...s.settings.voice, reply: on } } }));
}

beforeEach(() => {
  resetHost();
  freshStore();
  withLists();
  later.localAnswer.mockReset().mockReturnValue(null);
  later.speak.mockReset();
});
afterEach(() => vi.useRealTimers());

describe('a question answered from local data', () => {
  const text = 'Tenés dos tareas para hoy.';

  it.each([
    ['voice', false, true],
    ['bar', false, false],
    ['bar', true, true],
  ] as const)('from %s with replies %s is read aloud: %s', async (source: OrderSource, reply, spoken) => {
    replies(reply);
    later.localAnswer.mockReturnValue(text);
    await expect(run('¿qué tengo hoy?', source)).resolves.toEqual({ ok: true, word: 'Respuesta', detail: text });
    expect(state()).toMatchObject({
      answer: { q: '¿qué tengo hoy?', text, by: 'brisel', at: T0, spoken },
      okFlash: null,
      voice: 'idle',
      moodFlash: { mood: 'habla', until: T0 + speakingMoodMs(text, spoken) },
    });
    expect(later.speak.mock.calls).toEqual(spoken ? [[text]] : []);
  });
});

describe('the outcome of a spoken order', () => {
  it.each([
    ['anotá comprar pan', 'Anotado. Comprar pan · en Tareas'],
    ['hola', 'Probá: «recordame mañana a las 9…», «temporizador de 5 min», «anotá comprar pan».'],
  ])('«%s» with replies on says «%s», never what was heard', async (order, said) => {
    replies(true);
    await run(order, 'voice');
    expect(later.speak.mock.calls).toEqual([[said]]);
  });

  it('is not said with replies off, and is not said for a typed order', async () => {
    replies(false);
    await run('anotá comprar pan', 'voice');
    replies(true);
    await run('anotá comprar pan', 'bar');
    expect(later.speak).not.toHaveBeenCalled();
  });
});
