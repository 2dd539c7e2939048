// The bridge inside the desktop host, against a fake of the shell's internals.
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { answers, calls, deliver, resetHost } from '../assistant/fakeHost';
import * as host from '../../src/bridge/host';
import * as native from '../../src/bridge/native';
import * as shortcuts from '../../src/bridge/shortcuts';
import * as storeFile from '../../src/bridge/storeFile';

/** The commands the page sent, each with its arguments. */
const called = () => calls.map(({ command, args }) => [command, args]);

beforeEach(resetHost);

describe('platform facts', () => {
  it('follows the platform the shell reports', () => {
    expect(host.isDesktopHost).toBe(true);
    expect(host.hostPlatform).toBe('linux');
    expect(host.osKind).toBe('win');
    expect(host.isMac).toBe(false);
    expect(host.winName).toBe('Linux');
  });
});

describe('store file', () => {
  it('opens "brisel.json" once, reads, writes every key and saves once', async () => {
    const file: Record<string, unknown> = { state: { a: 1 } };
    let loads = 0;
    answers.set('plugin:store|load', () => {
      loads++;
      return { rid: 7, movedAside: 'brisel.json.unreadable-20250101-000000' };
    });
    answers.set('plugin:store|get', ({ rid, key }) => {
      expect(rid).toBe(7);
      return { exists: Object.hasOwn(file, key as string), value: file[key as string] ?? null };
    });
    answers.set('plugin:store|set', ({ key, value }) => {
      file[key as string] = value;
      return null;
    });
    answers.set('plugin:store|save', () => null);

    const [first, missing] = await Promise.all([storeFile.storeRead('state'), storeFile.storeRead('otra')]);
    expect(first).toEqual({ value: { a: 1 }, movedAside: 'brisel.json.unreadable-20250101-000000' });
    expect(missing.value).toBeUndefined();
    await storeFile.storeSet({ state: { b: 2 }, x: 1 });
    expect(loads).toBe(1);
    expect(called().map(([c]) => c).slice(-3)).toEqual(['plugin:store|set', 'plugin:store|set', 'plugin:store|save']);
    expect(called()[0]).toEqual(['plugin:store|load', { path: 'brisel.json' }]);
    expect(file.state).toEqual({ b: 2 });
  });

  it('passes a native failure on as its text', async () => {
    answers.set('plugin:store|load', () => ({ rid: 1, movedAside: null }));
    answers.set('plugin:store|get', () => {
      throw 'Argumentos no válidos para plugin:store|get: falta key';
    });
    await expect(storeFile.storeRead('state')).rejects.toBe('Argumentos no válidos para plugin:store|get: falta key');
  });
});

describe('global shortcuts', () => {
  it.each([
    ['Ctrl+\\', 'CommandOrControl+Backslash'],
    ['Ctrl+Alt+T', 'CommandOrControl+Alt+T'],
    ['Alt+Shift+K', 'Alt+Shift+K'],
  ])('toAccelerator(%s) = %s', (text, want) => expect(shortcuts.toAccelerator(text)).toBe(want));

  it('registers the others when one is held elsewhere, and runs handlers on press only', async () => {
    answers.set('plugin:global-shortcut|unregister_all', () => {
      throw 'nada';
    });
    answers.set('plugin:global-shortcut|register', ({ shortcuts }) => {
      if ((shortcuts as string[])[0] === 'CommandOrControl+Alt+N') throw 'No se pudo registrar el atajo: otra aplicación lo usa';
      return null;
    });
    const toggle = vi.fn();
    const quick = vi.fn();
    const voice = vi.fn();
    const done = await shortcuts.registerShortcuts({ 'Ctrl+Alt+T': toggle, 'Ctrl+Alt+N': quick, 'Ctrl+Alt+V': voice });
    expect(done).toEqual({ failed: ['Ctrl+Alt+N'], confirm: false, none: false });
    expect(called().map(([c, a]) => `${c} ${JSON.stringify(a)}`)).toEqual([
      'plugin:global-shortcut|unregister_all {}',
      'plugin:global-shortcut|register {"shortcuts":["CommandOrControl+Alt+T"]}',
      'plugin:global-shortcut|register {"shortcuts":["CommandOrControl+Alt+N"]}',
      'plugin:global-shortcut|register {"shortcuts":["CommandOrControl+Alt+V"]}',
    ]);
    deliver('shell:shortcut', { shortcut: 'CommandOrControl+Alt+T', state: 'Released' });
    deliver('shell:shortcut', { shortcut: 'CommandOrControl+Alt+V', state: 'Pressed' });
    expect(toggle).not.toHaveBeenCalled();
    expect(voice).toHaveBeenCalledTimes(1);

    // A new set replaces the old handlers.
    answers.set('plugin:global-shortcut|unregister_all', () => null);
    await shortcuts.registerShortcuts({ 'Ctrl+K': toggle });
    deliver('shell:shortcut', { shortcut: 'CommandOrControl+Alt+V', state: 'Pressed' });
    deliver('shell:shortcut', { shortcut: 'CommandOrControl+K', state: 'Pressed' });
    expect(voice).toHaveBeenCalledTimes(1);
    expect(toggle).toHaveBeenCalledTimes(1);
  });

  it('tells a desktop that asks the user first, one that refuses a key later, and one that allows none', async () => {
    answers.set('plugin:global-shortcut|unregister_all', () => null);
    answers.set('plugin:global-shortcut|register', () => 'confirm');
    const refused = vi.fn();
    const toggle = vi.fn();
    const done = await shortcuts.registerShortcuts({ 'Ctrl+Alt+T': toggle, 'Ctrl+Alt+N': () => {} }, refused);
    expect(done).toEqual({ failed: [], confirm: true, none: false });
    deliver('shell:shortcut', { shortcut: 'CommandOrControl+Alt+N', state: 'Refused' });
    expect(refused).toHaveBeenCalledExactlyOnceWith('Ctrl+Alt+N');
    deliver('shell:shortcut', { shortcut: 'CommandOrControl+Alt+T', state: 'Pressed' });
    expect(toggle).toHaveBeenCalledOnce();

    answers.set('plugin:global-shortcut|register', () => {
      throw 'Este escritorio no deja usar atajos globales';
    });
    expect(await shortcuts.registerShortcuts({ 'Ctrl+Alt+T': toggle })).toEqual({ failed: ['Ctrl+Alt+T'], confirm: false, none: true });
  });
});

describe('opener', () => {
  it.each([
    ['  HTTPS://ejemplo.com/A?b=C  ', 'https://ejemplo.com/A?b=C'],
    ['Mailto:ana@ejemplo.com', 'mailto:ana@ejemplo.com'],
    ['tel:+54 11 1234', 'tel:+54 11 1234'],
    ['http://x', 'http://x'],
  ])('opens %j as %j', async (url, want) => {
    answers.set('plugin:opener|open_url', () => null);
    await native.openExternal(url);
    expect(called()).toEqual([['plugin:opener|open_url', { url: want }]]);
  });

  it.each(['javascript:alert(1)', 'file:///etc/passwd', 'ejemplo.com', 'data:text/html,x', ' https:/x'])('ignores %j', async (url) => {
    await native.openExternal(url);
    expect(called()).toEqual([]);
  });
});

describe('window and application operations', () => {
  it('send their commands and arguments', async () => {
    for (const c of ['set_panel_visible', 'set_panel_on_top', 'set_centered_window', 'show_quick_window']) answers.set(c, () => null);
    await native.showMain();
    await native.hideMain();
    await native.setAlwaysOnTop(false);
    await native.setCenteredWindow(300, 200);
    await native.openQuickWindow();
    expect(called()).toEqual([
      ['set_panel_visible', { visible: true, focus: true }],
      ['set_panel_visible', { visible: false, focus: false }],
      ['set_panel_on_top', { on: false }],
      ['set_centered_window', { width: 300, height: 200 }],
      ['show_quick_window', {}],
    ]);
  });

  it('pass failures on, except setGlass and listMonitors', async () => {
    await expect(native.quitApp()).rejects.toBe('quit_app: todavía no está disponible');
    await expect(native.setGlass(true, false)).resolves.toBeUndefined();
    await expect(native.listMonitors()).resolves.toEqual([]);
  });

  it('onFocusChanged follows the focus event of this window', async () => {
    const seen: boolean[] = [];
    const off = await native.onFocusChanged((f) => seen.push(f));
    deliver('shell:focus', true);
    deliver('shell:focus', false);
    off();
    deliver('shell:focus', true);
    expect(seen).toEqual([true, false]);
  });

  it.each([
    [true, false, ['plugin:autostart|is_enabled', 'plugin:autostart|enable']],
    [true, true, ['plugin:autostart|is_enabled']],
    [false, true, ['plugin:autostart|is_enabled', 'plugin:autostart|disable']],
    [false, false, ['plugin:autostart|is_enabled']],
  ])('setAutostart(%s) when enabled is %s', async (on, enabled, want) => {
    answers.set('plugin:autostart|is_enabled', () => enabled);
    answers.set('plugin:autostart|enable', () => null);
    answers.set('plugin:autostart|disable', () => null);
    await native.setAutostart(on);
    expect(called().map(([c]) => c)).toEqual(want);
  });
});

describe('byte buffers', () => {
  it('cross as one Base64 text, also when large', () => {
    expect(native.bytesArg(new Uint8Array([82, 73, 70, 70]))).toBe('UklGRg==');
    const big = new Uint8Array(70_000).map((_, i) => (i * 7) & 0xff);
    const back = atob(native.bytesArg(big));
    expect(back.length).toBe(big.length);
    expect(big.every((b, i) => back.charCodeAt(i) === b)).toBe(true);
  });
});
