import { describe, expect, it } from 'vitest';
import { call, COMMANDS, emit, listen, NATIVE_EVENTS, PAGE_EVENTS } from '../src/bridge/commands';
import { isDesktopHost } from '../src/bridge/host';

describe('bridge outside the desktop host', () => {
  it('is not the desktop host', () => expect(isDesktopHost).toBe(false));
  it('rejects native commands with their name', async () => {
    await expect(call(COMMANDS.takeDeepLink)).rejects.toBe('Comando nativo no disponible en el navegador: take_deep_link');
  });
  it('listens and emits without effect', async () => {
    const off = await listen(NATIVE_EVENTS.tray, () => {});
    expect(typeof off).toBe('function');
    await expect(emit(PAGE_EVENTS.popupAction, 'show')).resolves.toBeUndefined();
  });
});
