// The speech bubble in the panel: the store's message, drawn beside the
// panel's mascot with the island's component, and its timings.
import { resetHost } from '../assistant/fakeHost';
import { render } from 'preact';
import { act } from 'preact/test-utils';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { flashOutcome } from '../../src/assistant/bubble';
import { appStore } from '../../src/store/appStore';
import { toast } from '../../src/store/toasts';
import { bubbleCovers, bubbleSpotBelow, PanelBubble, panelBubbleSpot } from '../../src/views/PanelBubble';
import { PanelMascot } from '../../src/views/PanelMascot';
import { freshStore, state, T0 } from '../assistant/fixture';

describe('where the panel bubble stands', () => {
  const mascot = { left: 10, top: 20, width: 40, height: 40 };
  it.each([
    ['a wide window', 600, { left: 58, top: 18, max: 320 }],
    ['a narrow window', 300, { left: 58, top: 18, max: 230 }],
    ['no mascot to stand by', 600, { left: 12, top: 12, max: 320 }],
  ])('%s', (name, width, spot) => {
    expect(panelBubbleSpot(name.startsWith('no') ? null : mascot, width)).toEqual(spot);
  });

  // The search field under the mascot, the ask bar under it.
  const kept = [
    { left: 10, top: 70, width: 260, height: 34 },
    { left: 10, top: 112, width: 280, height: 60 },
  ];
  it.each([
    ['a one-line outcome', 40, false],
    ['a bubble reaching the search field', 53, true],
    ['a tall answer', 160, true],
  ])('%s beside the mascot covers what must stay clear: %s', (_, height, covers) => {
    expect(bubbleCovers(panelBubbleSpot(mascot, 300), { width: 230, height }, kept)).toBe(covers);
  });

  it('below the ask bar: 8 px under the lowest kept box, from the leftmost', () => {
    expect(bubbleSpotBelow(kept, 300)).toEqual({ left: 10, top: 180, max: 278 });
    expect(bubbleSpotBelow([], 300)).toBe(null);
  });
});

describe('the panel bubble over time', () => {
  let host: HTMLElement;
  const box = () => host.querySelector<HTMLElement>('.speech-bubble');
  const advance = (ms: number) => act(() => void vi.advanceTimersByTime(ms));
  // Ten one-letter words spoken aloud are paced at the slowest step, 120 ms.
  const answer = (at: number, text = 'a b c d e f g h i j') => act(() => appStore.setState({ answer: { q: 'q', text, by: 'brisel', at, spoken: true } }));

  beforeEach(() => {
    resetHost();
    freshStore();
    host = document.createElement('div');
    document.body.appendChild(host);
    act(() => render(<><PanelMascot anchor /><PanelBubble /></>, host));
  });
  afterEach(() => {
    act(() => render(null, host));
    host.remove();
    vi.useRealTimers();
  });

  it('stands to the right of the panel mascot, tail at the left', () => {
    const anchor = host.querySelector('.bsl-anchor')!;
    anchor.getBoundingClientRect = () => ({ left: 14, top: 30, width: 40, height: 40, right: 54, bottom: 70, x: 14, y: 30, toJSON() {} });
    answer(T0);
    const layer = host.querySelector<HTMLElement>('.panel-bubble')!;
    expect([layer.style.left, layer.style.top]).toEqual(['62px', '28px']);
    expect(box()!.classList.contains('side')).toBe(true);
  });

  it('an answer of ten words at 120 ms shows "Cerrar" after 1,450 ms, then drains and leaves', () => {
    answer(T0);
    expect(host.querySelectorAll('.bubble-word')).toHaveLength(10);
    advance(1449);
    expect(host.textContent).not.toContain('Cerrar');
    advance(1);
    expect(host.textContent).toContain('Cerrar');
    expect(host.querySelector<HTMLElement>('.bubble-drain')!.style.animationDuration).toBe('6000ms');
    advance(5999);
    expect(state().answer).not.toBe(null);
    advance(1);
    expect(state().answer).toBe(null);
    expect(box()!.className).toContain('leave');
    advance(500);
    expect(box()).toBe(null);
  });

  it('an ok bubble with 300 ms left drains over 400 ms; hovering pauses it', () => {
    act(() => appStore.setState({ okFlash: { word: 'Listo', detail: '', ok: true, until: T0 + 300, at: T0 - 2300 } }));
    expect(host.querySelector<HTMLElement>('.bubble-drain')!.style.animationDuration).toBe('400ms');
    advance(200);
    act(() => void box()!.dispatchEvent(new MouseEvent('mouseenter')));
    advance(1000);
    expect(state().okFlash).not.toBe(null);
    act(() => void box()!.dispatchEvent(new MouseEvent('mouseleave')));
    advance(199);
    expect(state().okFlash).not.toBe(null);
    advance(1);
    expect(state().okFlash).toBe(null);
  });

  it('two answers in a row morph in place; an outcome after an answer makes it leave first', () => {
    answer(T0);
    advance(900);
    answer(T0 + 900, 'otra respuesta más larga que la primera');
    expect(box()!.dataset.key).toBe('say:' + (T0 + 900));
    expect(box()!.className).toContain('shown');
    expect(box()!.className).not.toContain('leave');
    act(() => flashOutcome('Anotado', 'Pan · en Tareas', true));
    expect(box()!.className).toContain('leave');
    expect(box()!.dataset.key).toBe('say:' + (T0 + 900));
    advance(500);
    expect(box()!.className).toContain('enter');
    expect(box()!.textContent).toBe('✓ Anotado · Pan · en Tareas');
  });

  it('a notice in the bubble: its action dismisses it and runs; closing dismisses it', () => {
    const run = vi.fn();
    act(() => void toast({ say: true, title: '¡Té!', body: 'Terminó el temporizador.', actions: [{ label: 'Listo', run }] }));
    const button = [...host.querySelectorAll('button')].find((b) => b.textContent === 'Listo')!;
    act(() => button.click());
    expect(run).toHaveBeenCalledOnce();
    expect(state().toasts).toEqual([]);
    act(() => void toast({ say: true, title: 'Otro aviso' }));
    advance(900);
    act(() => [...host.querySelectorAll('button')].find((b) => b.textContent === 'Cerrar')!.click());
    expect(state().toasts).toEqual([]);
  });

  it('the mascot rings while it speaks', () => {
    const rings = () => host.querySelector('.bsl-rings')!.classList.contains('talking');
    expect(rings()).toBe(false);
    act(() => appStore.setState({ voice: 'speaking' }));
    expect(rings()).toBe(true);
  });
});
