// The voices status as the page reads it, whatever the program answers.
import { describe, expect, it, vi } from 'vitest';

vi.mock('../../src/bridge/host', async (importOriginal) => ({ ...(await importOriginal<object>()), isDesktopHost: true }));
const native = vi.hoisted(() => ({ voicesStatus: vi.fn<() => Promise<unknown>>() }));
vi.mock('../../src/bridge/voice', async (importOriginal) => ({ ...(await importOriginal<object>()), ...native }));

const { voicesStatus } = await import('../../src/voice/catalog');

describe('voicesStatus', () => {
  it.each([
    [null, { supported: false, engine: false, installed: [] }],
    [{ supported: 'yes', installed: 'es_AR-daniela-high' }, { supported: false, engine: false, installed: [] }],
    [{ supported: true, engine: true, installed: ['es_AR-daniela-high', 3] }, { supported: true, engine: true, installed: ['es_AR-daniela-high'] }],
  ])('reads %j as %j', async (answer, want) => {
    native.voicesStatus.mockResolvedValueOnce(answer);
    await expect(voicesStatus()).resolves.toEqual(want);
  });
});
