// Typed wrappers of the Google sign-in commands and the redirect event.
import { call, COMMANDS, listen, NATIVE_EVENTS } from './commands';
import type { Unlisten } from './host';

/** The token answer as the page sees it; the refresh token stays native. */
export interface Tokens {
  access_token: string;
  expires_in: number;
  id_token?: string;
  scope?: string;
}

/** What the loopback listener caught: each value a text or null. */
export interface OAuthCallback {
  code: string | null;
  state: string | null;
  error: string | null;
}

export interface ExchangeArgs {
  code: string;
  verifier: string;
  redirectUri: string;
  clientId: string;
  clientSecret: string;
}

/** Errors of the commands are texts; anything else becomes its text. */
function asError(error: unknown): never {
  throw error instanceof Error ? error : new Error(String(error));
}

export const oauthListen = (state: string) => call(COMMANDS.oauthListen, { state }).catch(asError);
export const oauthExchange = (args: ExchangeArgs) => call(COMMANDS.oauthExchange, { ...args }).catch(asError);
export const oauthConfirm = (keep: boolean) => call(COMMANDS.oauthConfirm, { keep }).catch(asError);
export const oauthRefresh = (clientId: string, clientSecret: string) =>
  call(COMMANDS.oauthRefresh, { clientId, clientSecret }).catch(asError);
export const oauthHasSession = () => call(COMMANDS.oauthHasSession).then((v) => v === true);
export const oauthSignout = () => call(COMMANDS.oauthSignout).catch(asError);

export function onOAuthCallback(handler: (callback: OAuthCallback) => void): Promise<Unlisten> {
  return listen(NATIVE_EVENTS.oauthCallback, handler);
}
