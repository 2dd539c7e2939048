// The bridge in a plain browser (no host internals).
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { isDesktopHost, osKind } from '../../src/bridge/host';
import { listMonitors, onFocusChanged, openExternal, setAutostart } from '../../src/bridge/native';
import { registerShortcuts } from '../../src/bridge/shortcuts';
import { storeRead, storeSet } from '../../src/bridge/storeFile';

beforeEach(() => localStorage.clear());
afterEach(() => vi.restoreAllMocks());

describe('browser fallbacks', () => {
  it('knows it is not the host and takes the kind of computer from the user agent', () => {
    expect(isDesktopHost).toBe(false);
    expect(osKind).toBe(/Mac|iPhone|iPad/.test(navigator.userAgent) ? 'mac' : 'win');
  });

  it('keeps the store in local storage under "brisel:" + key', async () => {
    await storeSet({ state: { a: [1, 'dos'] } });
    expect(localStorage.getItem('brisel:state')).toBe('{"a":[1,"dos"]}');
    expect((await storeRead('state')).value).toEqual({ a: [1, 'dos'] });
    expect((await storeRead('nada')).value).toBeUndefined();
  });

  it('keeps an unreadable saved value aside instead of letting a save replace it', async () => {
    localStorage.setItem('brisel:state', '{"data": trunc');
    const got = await storeRead('state');
    expect(got.value).toBeUndefined();
    expect(got.movedAside).toMatch(/^brisel:state\.unreadable-\d+$/);
    expect(localStorage.getItem(got.movedAside!)).toBe('{"data": trunc');
    expect(localStorage.getItem('brisel:state')).toBeNull();
  });

  it('ignores storage failures', async () => {
    vi.spyOn(Storage.prototype, 'setItem').mockImplementation(() => {
      throw new DOMException('full', 'QuotaExceededError');
    });
    await expect(storeSet({ state: 1 })).resolves.toBeUndefined();
  });

  it('opens allowed links in a new tab without a link back, and nothing else', async () => {
    const open = vi.spyOn(window, 'open').mockReturnValue(null);
    await openExternal(' HTTPS://ejemplo.com ');
    await openExternal('javascript:alert(1)');
    expect(open.mock.calls).toEqual([['https://ejemplo.com', '_blank', 'noopener,noreferrer']]);
  });

  it('has one monitor, no shortcuts and no start at login', async () => {
    expect(await listMonitors()).toEqual([{ index: 0, name: 'Pantalla', width: screen.width, height: screen.height, primary: true }]);
    expect(await registerShortcuts({ 'Ctrl+K': () => {} })).toEqual({ failed: [], confirm: false, none: false });
    await expect(setAutostart(true)).resolves.toBeUndefined();
  });

  it('reports the browser window focus', async () => {
    const seen: boolean[] = [];
    const off = await onFocusChanged((f) => seen.push(f));
    window.dispatchEvent(new Event('blur'));
    window.dispatchEvent(new Event('focus'));
    off();
    window.dispatchEvent(new Event('blur'));
    expect(seen).toEqual([false, true]);
  });
});
