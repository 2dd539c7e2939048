import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { appStore, initialState } from '../../src/store/appStore';
import { closeDetail, dismissToast, flashMood, go, setSettings, toast } from '../../src/store/actions';
import type { AppState } from '../../src/store/types';

const state = () => appStore.getState();

beforeEach(() => {
  vi.useFakeTimers({ now: new Date(2025, 5, 10, 12) });
  appStore.setState(initialState());
});
afterEach(() => vi.useRealTimers());

describe('toasts', () => {
  it('keeps the last three plain toasts and every spoken one', () => {
    toast({ title: 'dicho', say: true });
    for (const t of ['1', '2', '3', '4', '5']) toast(t);
    expect(state().toasts.map((t) => t.title)).toEqual(['dicho', '3', '4', '5']);
  });

  it('a toast with the same key replaces the older one', () => {
    toast({ title: 'a', key: 'k' });
    toast({ title: 'b' });
    toast({ title: 'c', key: 'k' });
    expect(state().toasts.map((t) => t.title)).toEqual(['b', 'c']);
  });

  it.each([
    [{ title: 'x' }, 4200],
    [{ title: 'x', actions: [{ label: 'Ok', run: () => {} }] }, 9000],
    [{ title: 'x', ms: 100 }, 100],
  ])('%j goes away after %i ms and calls onClose', (t, ms) => {
    const onClose = vi.fn();
    toast({ ...t, onClose });
    vi.advanceTimersByTime(ms - 1);
    expect(state().toasts).toHaveLength(1);
    vi.advanceTimersByTime(1);
    expect(state().toasts).toHaveLength(0);
    expect(onClose).toHaveBeenCalledTimes(1);
  });

  it('spoken toasts and ms 0 stay; an unknown id does nothing', () => {
    toast({ title: 'x', say: true });
    toast({ title: 'y', ms: 0 });
    vi.advanceTimersByTime(60_000);
    expect(state().toasts).toHaveLength(2);
    const before = state();
    dismissToast('tnope');
    expect(state()).toBe(before);
  });
});

describe('navigation', () => {
  const nav = (patch: Partial<AppState>, view: string, toggle: boolean) => {
    appStore.setState({ ...patch, taskOpen: 'i1', pop: 'p', filter: 'done' });
    go(view, toggle);
    const { view: v, settingsTab, taskOpen, pop, filter, revealed } = state();
    return { v, settingsTab, taskOpen, pop, filter, revealed };
  };

  it.each([
    [{ view: null }, 'notes', false, { v: 'notes' }],
    [{ view: 'notes' }, 'notes', true, { v: null }],
    [{ view: 'notes' }, 'notes', false, { v: 'notes' }],
    [{ view: 'settings', settingsTab: 'history' }, 'settings', true, { v: 'settings', settingsTab: null }],
    [{ view: 'settings', settingsTab: null }, 'settings', true, { v: null }],
    [{ view: 'today' }, 'clouds', false, { v: 'clouds', settingsTab: 'clouds' }],
    [{ view: 'clouds', settingsTab: 'clouds' }, 'clouds', true, { v: null }],
  ] as const)('from %j go(%s, %s)', (from, view, toggle, want) => {
    expect(nav(from as Partial<AppState>, view, toggle)).toMatchObject({ ...want, taskOpen: null, pop: null, filter: 'all', revealed: false });
  });

  it('reveals an auto-hide panel', () => {
    setSettings({ mode: 'autohide' });
    go('today');
    expect(state().revealed).toBe(true);
  });

  it.each([
    [{ place: 'top' }, { hidden: true, quiet: false, view: 'today' }],
    [{ mode: 'autohide' }, { view: null, revealed: false }],
    [{}, { view: null, collapsed: true }],
  ] as const)('closeDetail with %j', (settings, want) => {
    setSettings(settings);
    appStore.setState({ view: 'notes', quiet: true, revealed: true, taskOpen: 'x', pop: 1, palette: 1 });
    closeDetail();
    expect(state()).toMatchObject({ ...want, taskOpen: null, pop: null, palette: null });
  });

  it('setSettings replaces a group whole and keeps the rest', () => {
    setSettings({ notif: { rem: false } as never, width: 300 });
    expect(state().settings.notif).toEqual({ rem: false });
    expect(state().settings).toMatchObject({ width: 300, side: 'right' });
  });

  it('flashMood sets a passing mood', () => {
    flashMood('happy');
    expect(state().moodFlash).toEqual({ mood: 'happy', until: Date.now() + 2600 });
  });
});
