// The access-token cache (page memory only) and the account read from the ID token.
import { isDesktopHost } from '../bridge/host';
import { oauthHasSession, oauthRefresh, oauthSignout, type Tokens } from '../bridge/oauth';
import { now } from '../lib/clock';
import type { Account } from '../store/types';
import { googleClient, googleConfigured } from './config';
import { googleStore } from './googleStore';

let cached: { token: string; expires: number } | null = null;

/** Fills the cache from a token answer; the token is used until 60 s before it expires. */
export function takeTokens(tokens: Tokens): void {
  const lifetime = Number(tokens.expires_in);
  cached = { token: tokens.access_token, expires: now() + (Number.isFinite(lifetime) ? lifetime - 60 : 0) * 1000 };
  if (typeof tokens.scope === 'string') googleStore.setState({ granted: tokens.scope.split(' ').filter(Boolean) });
}

/** Whether the program holds a refresh token; false when Google is not configured or the question fails. */
export function hasGoogleSession(configured = googleConfigured()): Promise<boolean> {
  return configured ? oauthHasSession().catch(() => false) : Promise.resolve(false);
}

export function clearTokens(): void {
  cached = null;
}

/** The access token: the cached one while it lasts (and not forced), else a renewed one. */
export async function googleAccessToken(force = false): Promise<string> {
  if (!googleConfigured()) throw new Error('Sin cuenta de Google configurada.');
  if (!force && cached && now() < cached.expires) return cached.token;
  const client = googleClient();
  takeTokens(await oauthRefresh(client.id, client.secret));
  return cached!.token;
}

export async function googleSignOut(): Promise<void> {
  clearTokens();
  if (isDesktopHost) await oauthSignout().catch(() => {});
}

function idPayload(idToken: string | undefined): Record<string, unknown> | null {
  const part = idToken?.split('.')[1];
  if (!part) return null;
  try {
    const b64 = part.replace(/-/g, '+').replace(/_/g, '/');
    const binary = atob(b64 + '='.repeat((4 - (b64.length % 4)) % 4));
    const text = new TextDecoder().decode(Uint8Array.from(binary, (c) => c.charCodeAt(0)));
    const value: unknown = JSON.parse(text);
    return value && typeof value === 'object' && !Array.isArray(value) ? (value as Record<string, unknown>) : null;
  } catch {
    return null;
  }
}

const text = (value: unknown) => (typeof value === 'string' && value !== '' ? value : undefined);

/** The account named in an ID token; an unreadable one gives "Tu cuenta". */
export function accountOf(idToken: string | undefined): Account {
  const payload = idPayload(idToken);
  const email = text(payload?.email) ?? '';
  const account: Account = { name: text(payload?.name) ?? (email || 'Tu cuenta'), email };
  const picture = text(payload?.picture);
  if (picture) account.picture = picture;
  return account;
}
