// On Linux the toggle shortcut avoids the desktops' own bindings, and a
// shortcut the user saved is kept.
import { describe, expect, it, vi } from 'vitest';

vi.mock('../../src/bridge/host', async (real) => ({ ...(await real<typeof import('../../src/bridge/host')>()), hostPlatform: 'linux' }));

const { defaultShortcuts } = await import('../../src/store/settings');
const { loadSavedState } = await import('../../src/store/persist');
const { appStore, initialState } = await import('../../src/store/appStore');

// Ctrl+Alt combinations bound by default on Ubuntu and GNOME (terminal, log
// out, workspaces), XFCE (terminal, lock, desktop, file manager, kill,
// workspaces), Cinnamon and MATE (terminal, lock, log out, desktop, workspaces).
const TAKEN = ['T', 'L', 'D', 'F', 'Delete', 'Escape', 'Tab', 'Left', 'Right', 'Up', 'Down', 'Home', 'End', 'Backspace'].map(
  (key) => 'Ctrl+Alt+' + key,
);

describe('default shortcuts', () => {
  it('the global ones on Linux are left free by the common desktops', () => {
    const keys = defaultShortcuts();
    expect(keys.toggle).toBe('Ctrl+Alt+B');
    for (const combo of [keys.toggle, keys.quick, keys.voice]) expect(TAKEN).not.toContain(combo);
  });

  it.each([
    ['mac', 'Ctrl+Alt+T'],
    ['win', 'Ctrl+Alt+T'],
    ['browser', 'Ctrl+Alt+T'],
    ['linux', 'Ctrl+Alt+B'],
  ])('on %s the toggle is %s', (platform, toggle) => {
    expect(defaultShortcuts(platform).toggle).toBe(toggle);
  });

  it.each([
    [undefined, 'Ctrl+Alt+B'],
    [{ toggle: 'Ctrl+Alt+T' }, 'Ctrl+Alt+T'],
    [{ toggle: 'Ctrl+Alt+J' }, 'Ctrl+Alt+J'],
  ])('saved shortcuts %j load with the toggle %s', async (shortcuts, toggle) => {
    appStore.setState(initialState());
    const value = { stage: 'app', localOnly: true, settings: shortcuts ? { shortcuts } : {} };
    await loadSavedState({ read: async () => ({ value, movedAside: null }) });
    expect(appStore.getState().settings.shortcuts).toMatchObject({ toggle, quick: 'Ctrl+Alt+N', voice: 'Ctrl+Alt+V' });
  });
});
