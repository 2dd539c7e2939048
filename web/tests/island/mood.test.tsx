import { render } from 'preact';
import { act } from 'preact/test-utils';
import { afterEach, describe, expect, it } from 'vitest';
import { currentMood } from '../../src/island/currentMood';
import { Mascot } from '../../src/island/Mascot';
import { MOODS } from '../../src/island/moods';
import { initialState } from '../../src/store/appStore';
import type { AppState } from '../../src/store/types';

const AT = 1_000_000;
const NOON = new Date(2026, 11, 17, 12, 0);
const base = (patch: Partial<AppState> = {}): AppState => ({ ...initialState(), ...patch });
const focus = (phase: 'focus' | 'break', running: boolean) => ({ ...initialState().focus, phase, endAt: AT + 60_000, left: running ? null : 30_000 });
const timer = (done: boolean) => ({ id: 't', name: 'Fideos', total: 60_000, endAt: AT + 1000, left: null, done });

describe('which mood the mascot shows', () => {
  it.each<[string, Partial<AppState>, string]>([
    ['listening', { voice: 'listening', asking: true }, 'escucha'],
    ['asking', { asking: true, moodFlash: { mood: 'feliz', until: AT + 10 } }, 'piensa'],
    ['speaking', { voice: 'speaking', moodFlash: { mood: 'feliz', until: AT + 10 } }, 'habla'],
    ['a live mood flash', { moodFlash: { mood: 'festeja', until: AT + 10 }, timers: [timer(true)] }, 'festeja'],
    ['an expired mood flash', { moodFlash: { mood: 'festeja', until: AT } }, 'contento'],
    ['a finished timer', { timers: [timer(true)], focus: focus('focus', true) }, 'aviso'],
    ['a running focus block', { focus: focus('focus', true) }, 'concentrado'],
    ['a paused focus block', { focus: focus('focus', false) }, 'contento'],
    ['a break', { focus: focus('break', true) }, 'feliz'],
    ['nothing', {}, 'contento'],
  ])('%s', (_, patch, mood) => {
    expect(currentMood(base(patch), AT, NOON)).toBe(mood);
  });

  it('sleeps before six in the morning', () => {
    expect(currentMood(base(), AT, new Date(2026, 11, 17, 5, 59))).toBe('duerme');
    expect(currentMood(base(), AT, new Date(2026, 11, 17, 6, 0))).toBe('contento');
  });
});

// Drawn mascots are taken down after each test, so no blink timer outlives it.
const drawn: HTMLElement[] = [];
afterEach(() => {
  for (const host of drawn.splice(0)) act(() => render(null, host));
});

function draw(mood: string, size = 60): SVGSVGElement {
  const host = document.createElement('div');
  drawn.push(host);
  act(() => render(<Mascot mood={mood} size={size} follow={false} />, host));
  return host.querySelector('svg')!;
}

describe('the mascot drawing', () => {
  it.each(Object.entries(MOODS))('%s draws its eyes, mouth and decoration', (name, look) => {
    const svg = draw(name);
    expect(svg.getAttribute('class')).toBe('bsl m-' + name);
    expect(svg.getAttribute('aria-label')).toBe('Brisel');
    expect(svg.querySelectorAll('.bsl-bolt')).toHaveLength(look.closed ? 0 : 2);
    expect(svg.querySelectorAll('.bsl-blush ellipse')).toHaveLength(look.blush ? 2 : 0);
    const extras = { none: 0, waves: 2, dots: 3, badge: 1, zzz: 3, stars: 4, drop: 1 };
    const cls = { none: '', waves: '.bsl-wave', dots: '.bsl-dot', badge: '.bsl-badge', zzz: '.bsl-z', stars: '.bsl-star', drop: '.bsl-drop' }[look.extra];
    if (cls) expect(svg.querySelectorAll(cls)).toHaveLength(extras[look.extra]);
    if (!look.closed) expect(svg.querySelector('.bsl-pupil')!.getAttribute('data-look')).toBe(look.look.join(' '));
  });

  it('an unknown mood draws as contento', () => {
    expect(draw('enojado').getAttribute('class')).toBe('bsl m-contento');
  });

  it('leaves the decoration out below 44 px', () => {
    expect(draw('duerme', 40).querySelectorAll('.bsl-z')).toHaveLength(0);
    expect(draw('duerme', 44).querySelectorAll('.bsl-z')).toHaveLength(3);
  });

  it('the talking mouth keeps its own cycle', () => {
    expect(draw('habla').querySelector('.bsl-talk animate')!.getAttribute('values')).toBe('4;15;7;17;5;12;4');
  });
});

describe('blinking', () => {
  it('shuts the eyes for a moment every 4.6 s, from a random start within 3 s', async () => {
    const { vi } = await import('vitest');
    const { startBlinking } = await import('../../src/island/blink');
    vi.useFakeTimers();
    try {
      vi.spyOn(Math, 'random').mockReturnValue(0.5);
      const svg = draw('contento');
      const stop = startBlinking(svg);
      vi.advanceTimersByTime(1499);
      expect(svg.classList.contains('bsl-shut')).toBe(false);
      vi.advanceTimersByTime(1);
      expect(svg.classList.contains('bsl-shut')).toBe(true);
      vi.advanceTimersByTime(140);
      expect(svg.classList.contains('bsl-shut')).toBe(false);
      vi.advanceTimersByTime(4460);
      expect(svg.classList.contains('bsl-shut')).toBe(true);
      stop();
      vi.advanceTimersByTime(10_000);
      expect(svg.classList.contains('bsl-shut')).toBe(false);
    } finally {
      vi.restoreAllMocks();
      vi.useRealTimers();
    }
  });

  it.each([
    ['with "Personaje animado" off', 'still'],
    ['when the system asks for reduced motion', 'reduced'],
  ])('does not blink %s, and blinks again once it may', async (_, why) => {
    const { vi } = await import('vitest');
    const { startBlinking } = await import('../../src/island/blink');
    vi.useFakeTimers();
    const root = document.documentElement;
    let reduced = why === 'reduced';
    const media = (query: string) => ({ matches: reduced && query.includes('reduce') }) as MediaQueryList;
    vi.stubGlobal('matchMedia', media);
    if (why === 'still') root.dataset.still = 'true';
    try {
      vi.spyOn(Math, 'random').mockReturnValue(0);
      const svg = draw('contento');
      document.body.appendChild(svg.parentElement!);
      const stop = startBlinking(svg);
      const shut: boolean[] = [];
      for (let i = 0; i < 3; i++) {
        vi.advanceTimersByTime(i ? 4600 : 0);
        shut.push(svg.classList.contains('bsl-shut'));
      }
      expect(shut).toEqual([false, false, false]);
      reduced = false;
      delete root.dataset.still;
      vi.advanceTimersByTime(4600);
      expect(svg.classList.contains('bsl-shut')).toBe(true);
      stop();
      svg.parentElement!.remove();
    } finally {
      delete root.dataset.still;
      vi.unstubAllGlobals();
      vi.restoreAllMocks();
      vi.useRealTimers();
    }
  });
});
