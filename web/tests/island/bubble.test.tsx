import { render } from 'preact';
import { act } from 'preact/test-utils';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { Bubble } from '../../src/assistant/bubble';
import { bubbleChange, drainMs, sayFootMs } from '../../src/island/bubbleTimings';
import { SpeechBubble } from '../../src/island/SpeechBubble';

const say = (at: number, text = 'uno dos tres cuatro cinco seis siete ocho nueve diez'): Bubble => ({
  kind: 'say', key: 'say:' + at, group: 'ask', text, by: 'Brisel', step: 120, keep: 6000,
});
const ok = (until: number, ms = 300): Bubble => ({ kind: 'ok', key: 'ok:' + until, group: 'ok:' + until, word: 'Listo', detail: '', bad: false, ms });

describe('bubble timings', () => {
  it('a say bubble of ten words at 120 ms shows its closing line after 1,450 ms', () => {
    const b = say(1);
    expect(b.kind === 'say' && sayFootMs(b)).toBe(1450);
  });
  it('an ok bubble with 300 ms left drains over 400 ms', () => {
    expect(drainMs(ok(1, 300))).toBe(400);
    expect(drainMs(ok(1, 2600))).toBe(2600);
  });
  it.each<[string, Bubble | null, Bubble | null, boolean, string]>([
    ['same key', say(1), say(1, 'otra'), false, 'same'],
    ['two answers in a row', say(1), say(2), false, 'morph'],
    ['an ok flash after an answer', say(1), ok(5), false, 'leave'],
    ['nothing more to say', say(1), null, false, 'leave'],
    ['a first message', null, say(1), false, 'enter'],
    ['a message while leaving', say(1), say(2), true, 'none'],
  ])('%s', (_, shown, next, leaving, change) => {
    expect(bubbleChange(shown, next, leaving)).toBe(change);
  });
});

describe('the speech bubble over time', () => {
  let host: HTMLElement;
  const onClose = vi.fn();
  const show = (b: Bubble | null) => act(() => render(<SpeechBubble bubble={b} dir="down" onAction={() => {}} onClose={onClose} />, host));
  const box = () => host.querySelector<HTMLElement>('.speech-bubble');
  const advance = (ms: number) => act(() => void vi.advanceTimersByTime(ms));

  beforeEach(() => {
    vi.useFakeTimers();
    onClose.mockReset();
    host = document.createElement('div');
    document.body.appendChild(host);
  });
  afterEach(() => {
    act(() => render(null, host));
    host.remove();
    vi.useRealTimers();
  });

  it('writes an answer word by word, then its closing line, then drains and closes', () => {
    show(say(1));
    expect(box()!.className).toContain('enter');
    expect(host.querySelectorAll('.bubble-word')).toHaveLength(10);
    expect(host.querySelector<HTMLElement>('.bubble-word:nth-child(3)')!.style.animationDelay).toBe('240ms');
    advance(1449);
    expect(host.textContent).not.toContain('Cerrar');
    advance(1);
    expect(host.textContent).toContain('Cerrar');
    expect(box()!.className).toContain('shown');
    advance(5999);
    expect(onClose).not.toHaveBeenCalled();
    advance(1);
    expect(onClose).toHaveBeenCalledWith(expect.objectContaining({ kind: 'say' }));
  });

  it('hovering pauses the drain', () => {
    show(ok(1, 300));
    advance(200);
    act(() => void box()!.dispatchEvent(new MouseEvent('mouseover', { bubbles: true })));
    act(() => void box()!.dispatchEvent(new MouseEvent('mouseenter')));
    advance(1000);
    expect(onClose).not.toHaveBeenCalled();
    act(() => void box()!.dispatchEvent(new MouseEvent('mouseleave')));
    advance(199);
    expect(onClose).not.toHaveBeenCalled();
    advance(1);
    expect(onClose).toHaveBeenCalledTimes(1);
  });

  it('a second answer morphs in place; an ok flash makes it leave first', () => {
    show(say(1));
    advance(900);
    show(say(2));
    expect(box()!.dataset.key).toBe('say:2');
    expect(box()!.className).toContain('shown');
    show(ok(5, 2000));
    expect(box()!.dataset.key).toBe('say:2');
    expect(box()!.className).toContain('leave');
    advance(500);
    expect(box()!.dataset.key).toBe('ok:5');
    expect(box()!.className).toContain('enter');
    show(null);
    advance(500);
    expect(box()).toBeNull();
  });

  it('the same message updates in place', () => {
    show(say(1, 'hola'));
    advance(900);
    show(say(1, 'hola che'));
    expect(box()!.className).toContain('shown');
    expect(host.textContent).toContain('che');
  });
});
