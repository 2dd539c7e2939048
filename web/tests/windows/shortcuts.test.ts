import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { appStore, initialState } from '../../src/store/appStore';
import { setVoiceControl } from '../../src/store/voiceControl';
import { startShortcuts } from '../../src/windows/inputEffects';

const registered: Record<string, () => void>[] = [];
let failing: string[] = [];
vi.mock('../../src/bridge/shortcuts', () => ({
  registerShortcuts: (map: Record<string, () => void>) => {
    registered.push(map);
    return Promise.resolve({ failed: failing.filter((t) => t in map), confirm: false, none: false });
  },
}));

const flush = () => new Promise((r) => setTimeout(r, 0));
let stop: () => void = () => {};

beforeEach(() => {
  registered.length = 0;
  failing = [];
  appStore.setState({ ...initialState(), loaded: true, stage: 'welcome' });
});
afterEach(() => {
  stop();
  setVoiceControl(null);
});

describe('global shortcuts', () => {
  it('are registered only in the app stage, the voice one included, and again when one changes', () => {
    stop = startShortcuts();
    expect(registered).toHaveLength(0);
    appStore.setState({ stage: 'app' });
    const keys = appStore.getState().settings.shortcuts;
    expect(Object.keys(registered[0]!).sort()).toEqual([keys.toggle, keys.quick, keys.voice].sort());

    const start = vi.fn();
    setVoiceControl({ start, cancel: () => {}, micName: () => '', levelMeter: () => () => {} });
    registered[0]![keys.voice]!();
    expect(start).toHaveBeenCalledOnce();

    appStore.setState((s) => ({ settings: { ...s.settings, shortcuts: { ...keys, voice: 'Ctrl+Shift+H' } } }));
    expect(Object.keys(registered[1]!)).toContain('Ctrl+Shift+H');
  });

  it('names the ones another program holds', async () => {
    const keys = appStore.getState().settings.shortcuts;
    failing = [keys.quick, keys.voice];
    appStore.setState({ stage: 'app' });
    stop = startShortcuts();
    await flush();
    const shown = (t: string) => t.split('+').join(' + ');
    expect(appStore.getState().toasts.at(-1)).toMatchObject({
      title: 'No se pudo usar un atajo',
      body: `${shown(keys.quick)}, ${shown(keys.voice)} ya lo usa otra app. Cambialo en Ajustes › Inicio y atajos.`,
    });
  });
});
