// The Google sign-in: the consent page in the system browser, the code caught
// by the native loopback listener, the exchange, and the keep-or-drop check.
import { openExternal } from '../bridge/native';
import { oauthConfirm, oauthExchange, oauthListen, onOAuthCallback } from '../bridge/oauth';
import type { Account } from '../store/types';
import { DRIVE_APPDATA_SCOPE, SIGN_IN_SCOPES, googleAddresses, googleClient, googleConfigured } from './config';
import { challengeOf, makeState, makeVerifier } from './pkce';
import { accountOf, takeTokens } from './tokens';

const WAIT_MS = 5 * 60 * 1000;
export const CANCELLED = 'Inicio de sesión cancelado.';

let cancelWaiting: (() => void) | null = null;

/** Ends the sign-in that is waiting for the browser, if any. */
export function cancelSignIn(): void {
  cancelWaiting?.();
}

export function consentUrl(redirectUri: string, challenge: string, state: string, loginHint?: string): string {
  const query = new URLSearchParams({
    client_id: googleClient().id,
    redirect_uri: redirectUri,
    response_type: 'code',
    scope: SIGN_IN_SCOPES.join(' '),
    code_challenge: challenge,
    code_challenge_method: 'S256',
    state,
    access_type: 'offline',
    prompt: loginHint ? 'consent' : 'consent select_account',
  });
  if (loginHint) query.set('login_hint', loginHint);
  return googleAddresses().consent + '?' + query.toString();
}

/** The code of the redirect that answers `state`, or the reason there is none. */
async function waitForCode(state: string): Promise<{ wait: Promise<string>; stop: () => void }> {
  let settle!: { resolve: (code: string) => void; reject: (error: Error) => void };
  const wait = new Promise<string>((resolve, reject) => (settle = { resolve, reject }));
  let unlisten: (() => void) | null = null;
  let done = false;
  const finish = (outcome: () => void) => {
    if (done) return;
    done = true;
    clearTimeout(timer);
    unlisten?.();
    if (cancelWaiting === cancel) cancelWaiting = null;
    outcome();
  };
  const fail = (message: string) => finish(() => settle.reject(new Error(message)));
  const cancel = () => fail(CANCELLED);
  const timer = setTimeout(() => fail('Se agotó el tiempo para iniciar sesión. Probá de nuevo.'), WAIT_MS);
  cancelWaiting = cancel;
  const off = await onOAuthCallback((callback) => {
    if (callback.error === 'access_denied') fail('Cancelaste el inicio de sesión en Google.');
    else if (callback.error != null) fail('Google respondió: ' + callback.error);
    else if (callback.state !== state) fail('La respuesta de Google no coincide con este intento. Probá de nuevo.');
    else finish(() => settle.resolve(callback.code ?? ''));
  });
  if (done) off();
  else unlisten = off;
  return { wait, stop: cancel };
}

/** Signs in; with a hint the user must choose that same account. */
export async function googleSignIn(loginHint?: string): Promise<Account> {
  if (!googleConfigured()) throw new Error('Falta configurar el cliente de Google (ver docs/google-cloud.md).');
  const verifier = makeVerifier();
  const challenge = await challengeOf(verifier);
  const state = makeState();
  const port = await oauthListen(state);
  const redirectUri = `http://127.0.0.1:${port}`;
  const { wait, stop } = await waitForCode(state);
  try {
    await openExternal(consentUrl(redirectUri, challenge, state, loginHint));
  } catch (error) {
    stop();
    wait.catch(() => {});
    throw error;
  }
  const code = await wait;
  const client = googleClient();
  const tokens = await oauthExchange({ code, verifier, redirectUri, clientId: client.id, clientSecret: client.secret });
  const account = accountOf(tokens.id_token);
  const refusal = refusalOf(account, tokens.scope, loginHint);
  if (refusal) {
    await oauthConfirm(false).catch(() => {});
    throw new Error(refusal);
  }
  await oauthConfirm(true);
  takeTokens(tokens);
  return account;
}

function refusalOf(account: Account, scope: string | undefined, loginHint?: string): string | null {
  if (loginHint && account.email.toLowerCase() !== loginHint.toLowerCase()) {
    return `Elegiste otra cuenta (${account.email || 'sin correo'}). Para vincular, usá la misma con la que iniciaste sesión: ${loginHint}.`;
  }
  if (typeof scope === 'string' && !scope.split(' ').includes(DRIVE_APPDATA_SCOPE)) {
    return 'Para guardar tus datos, Brisel necesita el permiso de su carpeta privada en Google Drive. Probá de nuevo y dejá esa casilla marcada.';
  }
  return null;
}
