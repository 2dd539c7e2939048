import { argsOf as commands, calls, deliver, sent } from '../assistant/fakeHost';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { islandDriver } from '../../src/island/islandDriver';
import { islandUpdate } from '../../src/island/islandUpdate';
import { islandWindowSize } from '../../src/island/hitAreas';
import { appStore, initialState } from '../../src/store/appStore';
import type { AppState, Toast } from '../../src/store/types';

const CTX = { dark: false, os: 'win' as const, tone: '', near: false, at: 1_000_000 };

function state(patch: Partial<AppState> = {}, settings: Partial<AppState['settings']> = {}): AppState {
  const s = initialState();
  return { ...s, stage: 'app', hidden: true, ...patch, settings: { ...s.settings, place: 'top', ...settings } } as AppState;
}

const toasts: Toast[] = ['a', 'b', 'c', 'd', 'e'].map((id) => ({ id, title: 'Aviso ' + id, say: id === 'e' }));

describe('the island snapshot', () => {
  it.each<[string, AppState, boolean]>([
    ['always, idle', state(), true],
    ['auto, idle and hidden', state({}, { islandMode: 'auto' }), false],
    ['auto, panel open', state({ hidden: false }, { islandMode: 'auto' }), true],
    ['auto, a notice', state({ toasts }, { islandMode: 'auto' }), true],
    ['auto, listening', state({ voice: 'listening' }, { islandMode: 'auto' }), true],
    ['side place', state({}, { place: 'side' }), false],
    ['still setting up', state({ stage: 'setup' } as Partial<AppState>), false],
  ])('%s: show %s', (_, s, show) => {
    expect(islandUpdate(s, CTX).show).toBe(show);
  });

  it('auto mode shows the island while the pointer is near the edge', () => {
    expect(islandUpdate(state({}, { islandMode: 'auto' }), { ...CTX, near: true }).show).toBe(true);
  });

  it('shows at most three notices, leaving out the one in the bubble', () => {
    const u = islandUpdate(state({ toasts }), CTX);
    expect(u.bubble).toMatchObject({ kind: 'toast', id: 'e' });
    expect(u.toasts.map((t) => t.id)).toEqual(['b', 'c', 'd']);
    expect(islandUpdate(state({ toasts, hidden: false }), CTX).toasts).toEqual([]);
  });

  it('with the panel open the island is its pill alone, ending above the panel', () => {
    const open = islandUpdate(state({ toasts, hidden: false }), CTX);
    expect([open.open, open.bubble, open.toasts]).toEqual([true, null, []]);
    // The pill of 34 px: 50 px tall with the panel open, under the 58 px band the panel keeps free.
    expect(islandWindowSize({ width: 220, height: 34 }, 'win', true)).toEqual({ width: 276, height: 50 });
    expect(islandWindowSize({ width: 220, height: 34 }, 'mac', true).height).toBe(42);
    expect(islandWindowSize({ width: 220, height: 34 }, 'win').height).toBe(86);
  });

  it('is not kept in front only in the desktop mode on Windows while idle and hidden', () => {
    expect(islandUpdate(state({}, { islandMode: 'desktop' }), CTX).front).toBe(false);
    expect(islandUpdate(state({}, { islandMode: 'desktop' }), { ...CTX, os: 'mac' }).front).toBe(true);
    expect(islandUpdate(state({ toasts }, { islandMode: 'desktop' }), CTX).front).toBe(true);
  });

  it.each([
    ['Anotado', '✓ Anotado'],
    ['Nota guardada', '✓ Nota guardada'],
    ['No entendí la orden', 'No entendí la orden'],
  ])('an ok flash "%s" reads "%s" in the ticker', (word, right) => {
    const okFlash = { word, detail: '', ok: !word.startsWith('No '), until: CTX.at + 1000 };
    expect(islandUpdate(state({ okFlash }), CTX).right).toBe(right);
  });

  it('ticks a running focus block and marks a break', () => {
    const f = { ...initialState().focus, phase: 'break' as const, endAt: CTX.at + 65_000, left: null };
    expect(islandUpdate(state({ focus: f }), CTX)).toMatchObject({ right: '01:05', ticking: true, brk: true });
  });
});

describe('the island driver', () => {
  let stop: () => void;
  beforeEach(() => {
    vi.useFakeTimers();
    calls.length = 0;
    appStore.setState(state({}, { islandMode: 'auto' }));
    stop = islandDriver();
  });
  afterEach(() => {
    stop();
    vi.useRealTimers();
  });

  it('watches the edge in auto mode and shows the island while the pointer is near', () => {
    expect(commands('island_watch_edge')).toEqual([{ monitor: 0 }]);
    expect(sent('island-update').at(-1)).toMatchObject({ show: false });
    vi.advanceTimersByTime(1200);
    expect(commands('hide_island')).toHaveLength(1);
    deliver('island-near', true);
    expect(sent('island-update').at(-1)).toMatchObject({ show: true });
    deliver('island-near', false);
    vi.advanceTimersByTime(699);
    expect(sent('island-update').at(-1)).toMatchObject({ show: true });
    vi.advanceTimersByTime(1);
    expect(sent('island-update').at(-1)).toMatchObject({ show: false });
    vi.advanceTimersByTime(1199);
    expect(commands('hide_island')).toHaveLength(1);
    vi.advanceTimersByTime(1);
    expect(commands('hide_island')).toHaveLength(2);
  });

  it('a new snapshot cancels the pending hide', () => {
    vi.advanceTimersByTime(600);
    appStore.setState({ voice: 'listening' });
    vi.advanceTimersByTime(2000);
    expect(commands('hide_island')).toHaveLength(0);
    expect(sent('island-update').at(-1)).toMatchObject({ show: true, mood: 'escucha', right: 'Te escucho…' });
  });

  it('hovering opens the panel quietly only with islandHover on; a click always opens it', () => {
    appStore.setState({ settings: { ...appStore.getState().settings, islandHover: false } });
    deliver('island-open', { focus: false });
    expect(appStore.getState().hidden).toBe(true);
    deliver('island-open', { focus: true });
    expect(appStore.getState()).toMatchObject({ hidden: false, quiet: false });
  });

  it('a quiet panel opened by hovering hides again 700 ms after the pointer leaves', () => {
    deliver('island-open', { focus: false });
    expect(appStore.getState()).toMatchObject({ hidden: false, quiet: true });
    deliver('island-leave');
    vi.advanceTimersByTime(699);
    expect(appStore.getState().hidden).toBe(false);
    vi.advanceTimersByTime(1);
    expect(appStore.getState().hidden).toBe(true);
  });

  it('resends once a second only while a countdown runs', () => {
    const before = sent('island-update').length;
    vi.advanceTimersByTime(5000);
    expect(sent('island-update')).toHaveLength(before);
    appStore.setState({ timers: [{ id: 't', name: 'Té', total: 60_000, endAt: Date.now() + 60_000, left: null, done: false }] });
    const started = sent('island-update').length;
    vi.advanceTimersByTime(3000);
    expect(sent('island-update')).toHaveLength(started + 3);
  });

  it('stopping clears the edge watch and hides the island', () => {
    stop();
    expect(commands('island_watch_edge').at(-1)).toEqual({ monitor: null });
    expect(commands('hide_island').length).toBeGreaterThan(0);
    stop = () => {};
  });
});
