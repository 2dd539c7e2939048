// Actions on the panel, navigation and settings (no records).
import { now } from '../lib/clock';
import { appStore } from './appStore';
import type { AppState, Settings } from './types';

export function set(patch: Partial<AppState>): void {
  appStore.setState(patch);
}

/** Merges one level deep: a group in the patch replaces the saved group whole. */
export function setSettings(patch: Partial<Settings>): void {
  appStore.setState((s) => ({ settings: { ...s.settings, ...patch } }));
}

export function go(view: string | null, toggle = false): void {
  appStore.setState((s) => {
    const patch: Partial<AppState> = { taskOpen: null, pop: null, filter: 'all' };
    if (view === 'settings') {
      const close = toggle && s.view === 'settings' && s.settingsTab == null;
      patch.view = close ? null : 'settings';
      if (!close) patch.settingsTab = null;
    } else if (view === 'clouds') {
      const close = toggle && s.view === 'clouds';
      patch.view = close ? null : 'clouds';
      if (!close) patch.settingsTab = 'clouds';
    } else {
      patch.view = toggle && s.view === view ? null : view;
    }
    if (s.settings.mode === 'autohide') patch.revealed = true;
    return patch;
  });
}

export function closeDetail(): void {
  appStore.setState((s) => {
    const common = { taskOpen: null, pop: null, palette: null };
    if (s.settings.place === 'top') return { ...common, hidden: true, quiet: false, view: 'today' };
    if (s.settings.mode === 'autohide') return { ...common, view: null, revealed: false };
    return { ...common, view: null, collapsed: true };
  });
}

export function flashMood(mood: string, ms = 2600): void {
  appStore.setState({ moodFlash: { mood, until: now() + ms } });
}
