import { describe, expect, it } from 'vitest';
import { emit, invoke, isDesktopHost, listen } from '../src/bridge/bridge';

describe('bridge outside the desktop host', () => {
  it('is not the desktop host', () => expect(isDesktopHost).toBe(false));
  it('rejects native commands with their name', async () => {
    await expect(invoke('take_deep_link')).rejects.toBe('Comando nativo no disponible en el navegador: take_deep_link');
  });
  it('listens and emits without effect', async () => {
    const off = await listen('tray', () => {});
    expect(typeof off).toBe('function');
    await expect(emit('tray', 'show')).resolves.toBeUndefined();
  });
});
