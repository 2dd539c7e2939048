// Whether a Google session survives a restart: only a configured Google is asked.
import { beforeEach, describe, expect, it, vi } from 'vitest';

const oauth = vi.hoisted(() => ({ hasSession: vi.fn<() => Promise<boolean>>() }));
vi.mock('../../src/bridge/oauth', async (original) => ({ ...(await original<object>()), oauthHasSession: oauth.hasSession }));

import { hasGoogleSession } from '../../src/google/tokens';

describe('hasGoogleSession', () => {
  beforeEach(() => {
    oauth.hasSession.mockReset();
  });

  it('is false without asking when Google is not configured', async () => {
    oauth.hasSession.mockResolvedValue(true);
    expect(await hasGoogleSession(false)).toBe(false);
    expect(oauth.hasSession).not.toHaveBeenCalled();
  });

  it.each([
    ['a refresh token', true, true],
    ['none', false, false],
    ['a failed question', 'fails', false],
  ] as const)('asks the program when configured: %s gives $2', async (_, answer, expected) => {
    if (answer === 'fails') oauth.hasSession.mockImplementation(() => Promise.reject(new Error('sin llavero')));
    else oauth.hasSession.mockResolvedValue(answer);
    expect(await hasGoogleSession(true)).toBe(expected);
    expect(oauth.hasSession.mock.calls).toHaveLength(1);
  });

  it('a plain build without a client id is not configured', async () => {
    oauth.hasSession.mockResolvedValue(true);
    expect(await hasGoogleSession()).toBe(false);
    expect(oauth.hasSession).not.toHaveBeenCalled();
  });
});
