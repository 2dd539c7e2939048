// The outcome flash, the bubble choice, its timings, and the panel's bubble.
import { resetHost } from './fakeHost';
import { render } from 'preact';
import { act } from 'preact/test-utils';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { bubbleInIsland, bubbleShown, bubbleToastId, flashOutcome, pickBubble, speakingMoodMs, wordStepMs } from '../../src/assistant/bubble';
import { run } from '../../src/assistant/pipeline';
import { appStore } from '../../src/store/appStore';
import { dismissToast, toast } from '../../src/store/toasts';
import { PanelBubble } from '../../src/views/PanelBubble';
import { freshStore, items, state, T0, withLists } from './fixture';

beforeEach(() => {
  resetHost();
  freshStore();
});
afterEach(() => vi.useRealTimers());

describe('flashOutcome', () => {
  it.each([
    [true, 2600, 'feliz'],
    [false, 4200, 'sorpresa'],
  ])('ok %s: shows for %i ms with the mood %s, then clears', (ok, ms, mood) => {
    flashOutcome('Listo', 'Hecho', ok);
    expect(state().okFlash).toEqual({ word: 'Listo', detail: 'Hecho', ok, until: T0 + ms, at: T0 });
    expect(state().moodFlash).toEqual({ mood, until: T0 + 2200 });
    vi.advanceTimersByTime(ms + 99);
    expect(state().okFlash).not.toBe(null);
    vi.advanceTimersByTime(1);
    expect(state().okFlash).toBe(null);
  });

  it('a newer flash outlives the older one’s clearing', () => {
    flashOutcome('Uno', '', true);
    vi.advanceTimersByTime(1000);
    flashOutcome('Dos', '', true);
    vi.advanceTimersByTime(1700);
    expect(state().okFlash?.word).toBe('Dos');
  });
});

describe('timings', () => {
  it.each([
    ['hola', false, 45],
    ['hola', true, 248],
    ['a b c d', true, 120],
    ['supercalifragilístico', true, 420],
    ['', true, 120],
  ])('wordStepMs(%j, %s) = %i', (text, spoken, ms) => expect(wordStepMs(text, spoken)).toBe(ms));

  it('speakingMoodMs is words × step + 250', () => {
    expect(speakingMoodMs('uno dos tres', false)).toBe(3 * 45 + 250);
    expect(speakingMoodMs('uno dos tres', true)).toBe(3 * 248 + 250);
  });
});

describe('pickBubble', () => {
  const answer = { q: 'q', text: 'Son las diez.', by: 'brisel', at: 5, spoken: false };

  it('thinking, then an answer, then the newest spoken notice, then the flash', () => {
    appStore.setState({ okFlash: { word: 'No pude', detail: 'x', ok: false, until: T0 + 300 } });
    expect(pickBubble(state())).toEqual({ kind: 'ok', key: `ok:${T0 + 300}`, group: `ok:${T0 + 300}`, word: 'No pude', detail: 'x', bad: true, ms: 300 });
    toast({ title: 'Plain' });
    const id = toast({ say: true, title: 'Dicho', body: 'b', actions: [{ label: 'Ver', run: () => {} }] });
    expect(pickBubble(state())).toEqual({ kind: 'toast', key: 't:' + id, group: 't:' + id, id, title: 'Dicho', body: 'b', actions: ['Ver'] });
    appStore.setState({ answer: { ...answer, by: 'anthropic', at: T0 } });
    expect(pickBubble(state())).toEqual({ kind: 'say', key: `say:${T0}`, group: 'ask', text: 'Son las diez.', by: 'Claude', step: 45, keep: 6000 });
    appStore.setState({ asking: true });
    expect(pickBubble(state())).toEqual({ kind: 'think', key: 'think', group: 'ask' });
  });

  it('an order given after an unread spoken notice shows its outcome; the notice comes back after it', () => {
    const id = toast({ say: true, title: '¡Té!', body: 'Terminó el temporizador.', actions: [{ label: 'Listo', run: () => {} }] });
    expect(bubbleToastId(state(), false)).toBe(id);
    vi.advanceTimersByTime(60_000);
    flashOutcome('Anotado', 'Comprar pan · en Tareas', true);
    expect(pickBubble(state())).toMatchObject({ kind: 'ok', word: 'Anotado' });
    // Meanwhile the notice stays among the panel's notices, reachable.
    expect(bubbleToastId(state(), false)).toBe(null);
    vi.advanceTimersByTime(2700);
    expect(pickBubble(state())).toMatchObject({ kind: 'toast', id });
  });

  it('a timer that ends while an answer is up is said at once; the answer comes back after it', () => {
    appStore.setState({ answer: { ...answer, at: T0 } });
    vi.advanceTimersByTime(5_000);
    const id = toast({ say: true, title: '¡Té!', body: 'Terminó el temporizador.' });
    expect(pickBubble(state())).toMatchObject({ kind: 'toast', id });
    dismissToast(id);
    expect(pickBubble(state())).toMatchObject({ kind: 'say', key: `say:${T0}` });
  });

  it('an order given after a question replaces its answer in the bubble', () => {
    appStore.setState({ answer: { ...answer, at: T0 } });
    flashOutcome('Anotado', 'Comprar pan · en Tareas', true);
    expect(state().answer).toBe(null);
    expect(pickBubble(state())).toMatchObject({ kind: 'ok', word: 'Anotado' });
  });

  it('a notice made by the same order as the outcome (the offer to keep it) comes first', () => {
    flashOutcome('No entendí', 'Probá de otra forma.', false);
    const id = toast({ say: true, title: 'No entendí la orden' });
    expect(pickBubble(state())).toMatchObject({ kind: 'toast', id });
  });

  it('a long answer stays 45 ms per character; a flash that ended shows nothing', () => {
    appStore.setState({ answer: { ...answer, text: 'x'.repeat(200), by: 'brisel' } });
    expect(pickBubble(state())).toMatchObject({ by: 'Brisel', keep: 9000 });
    appStore.setState({ answer: null, okFlash: { word: 'Listo', detail: '', ok: true, until: T0 } });
    expect(pickBubble(state())).toBe(null);
  });
});

describe('where the bubble shows', () => {
  it.each([
    // inHost, place, collapsed, stage, panel hidden → in the island, shown
    [true, 'top', false, 'app', true, true, true],
    [true, 'top', false, 'app', false, false, true],
    [true, 'side', false, 'app', true, false, true],
    [true, 'side', true, 'app', false, false, false],
    [false, 'top', true, 'app', true, false, true],
    [true, 'top', false, 'setup', true, false, false],
  ] as const)('host %s, %s, collapsed %s, stage %s, hidden %s', (inHost, place, collapsed, stage, hidden, island, shown) => {
    const s = { stage, collapsed, hidden, settings: { place } };
    expect(bubbleInIsland(s, inHost)).toBe(island);
    expect(bubbleShown(s, inHost)).toBe(shown);
  });

  it('bubbleToastId names the notice only while a bubble can show', () => {
    const id = toast({ say: true, title: 'Dicho' });
    expect(bubbleToastId(state(), false)).toBe(id);
    appStore.setState({ collapsed: true });
    expect(bubbleToastId(state(), false)).toBe(null);
  });
});

describe('the panel bubble', () => {
  let root: HTMLElement;
  beforeEach(() => {
    root = document.createElement('div');
    document.body.append(root);
    act(() => render(<PanelBubble />, root));
  });
  afterEach(() => {
    act(() => render(null, root));
    root.remove();
  });

  it('shows outside text as text, never as markup', () => {
    const text = '<img src=x onerror="alert(1)"> <b>hola</b>';
    act(() => appStore.setState({ answer: { q: 'q', text, by: 'gemini', at: T0, spoken: false } }));
    expect(root.querySelector('img, b')).toBe(null);
    expect(root.textContent).toContain(text);
    act(() => appStore.setState({ answer: null }));
    act(() => flashOutcome('Anotado', '<i>Pan</i> · en Tareas', true));
    act(() => void vi.advanceTimersByTime(500));
    expect(root.querySelector('i')).toBe(null);
    expect(root.textContent).toBe('✓ Anotado · <i>Pan</i> · en Tareas');
  });

  it('an answer leaves after its keep time, counted once its closing line shows', () => {
    act(() => appStore.setState({ answer: { q: 'q', text: 'corta', by: 'brisel', at: T0, spoken: false } }));
    // One word at 45 ms: the closing line after 295 ms, then 6 s of drain.
    act(() => void vi.advanceTimersByTime(295));
    act(() => void vi.advanceTimersByTime(5999));
    expect(root.textContent).toContain('corta');
    act(() => void vi.advanceTimersByTime(1));
    expect(state().answer).toBe(null);
    act(() => void vi.advanceTimersByTime(500));
    expect(root.textContent).toBe('');
  });

  it('"Guardar como tarea" in the bubble keeps the order as a task', async () => {
    withLists();
    await act(async () => void (await run('comprar pilas', 'bar')));
    expect(root.textContent).toContain('No entendí la orden');
    const button = [...root.querySelectorAll('button')].find((b) => b.textContent === 'Guardar como tarea')!;
    await act(() => button.click());
    await vi.waitFor(() => expect(items().some((i) => i.title === 'comprar pilas')).toBe(true));
    expect(state().toasts).toEqual([]);
  });

  // The failure style follows whether the order failed, never its headline.
  it.each([
    ['no molestar hasta las 22', true, false, '✓ No molestar · Hasta las 22:00'],
    ['anotá comprar pan', true, false, '✓ Anotado · Comprar pan · en Tareas'],
    ['recordame mañana a las 9 llamar a Ana', false, true, 'Sin lista · Creá una lista de recordatorios primero.'],
    ['ok', true, true, 'No entendí · Probá'],
  ])('«%s» (lists %s) is drawn as a failure: %s', async (text, lists, bad, shown) => {
    if (lists) withLists();
    await act(async () => void (await run(text, 'bar')));
    const bubble = root.querySelector('.speech-bubble')!;
    expect(bubble.classList.contains('bad')).toBe(bad);
    expect(bubble.textContent!.startsWith(shown)).toBe(true);
  });

  it('a newer outcome replaces the offer of an older one, whose action is gone', async () => {
    withLists();
    await act(async () => void (await run('hola', 'bar')));
    expect(root.textContent).toContain('Guardar como tarea');
    await act(async () => void (await run('anotá comprar pan', 'bar')));
    // The offer leaves first, then the new outcome comes in.
    act(() => void vi.advanceTimersByTime(500));
    expect(root.textContent).toBe('✓ Anotado · Comprar pan · en Tareas');
    expect(state().toasts).toEqual([]);
    await act(async () => void (await run('¿qué hora es?', 'bar')));
    await act(async () => void (await run('xyz', 'bar')));
    appStore.setState({ answer: null });
    expect(state().toasts.filter((t) => t.key === 'unknown')).toHaveLength(1);
    expect(items().some((i) => i.title === 'hola')).toBe(false);
  });
});
