// The user's provider connections, kept in `settings.ai.conns`.
import { aiConnect, aiDisconnect, aiWarm } from '../bridge/ai';
import { isDesktopHost } from '../bridge/host';
import { isPlainObject } from '../model/data';
import { appStore } from '../store/appStore';
import { toast } from '../store/toasts';
import type { AiSettings } from '../store/types';
import { aiErrorText, errorText, scrubSecrets } from './errorText';
import { modelVersion, pickModels } from './models';
import type { AiConnection, AiResult } from './types';

/** Applies a change to the AI settings group against the latest state. */
export function updateAi(change: (ai: AiSettings) => Partial<AiSettings> | null): void {
  appStore.setState((s) => {
    const patch = change(s.settings.ai);
    return patch ? { settings: { ...s.settings, ai: { ...s.settings.ai, ...patch } } } : null;
  });
}

const optionalText = (value: unknown) => (typeof value === 'string' && value !== '' ? value : undefined);

/** The stored connection in its proper shape, or null when the provider is not connected. */
function readConnection(value: unknown): AiConnection | null {
  if (!isPlainObject(value) || Object.keys(value).length === 0) return null;
  const conn: AiConnection = {
    quality: typeof value.quality === 'string' ? value.quality : '',
    fast: typeof value.fast === 'string' ? value.fast : '',
    models: Array.isArray(value.models) ? value.models.filter((m): m is string => typeof m === 'string') : [],
  };
  for (const key of ['baseUrl', 'label', 'offered', 'error'] as const) {
    const text = optionalText(value[key]);
    if (text !== undefined) conn[key] = text;
  }
  return conn;
}

export function connectionOf(provider: string): AiConnection | null {
  const conns = appStore.getState().settings.ai.conns;
  return Object.hasOwn(conns, provider) ? readConnection(conns[provider]) : null;
}

/** Connected provider ids, in the order of the stored connections. */
export function connectedProviders(): string[] {
  const conns = appStore.getState().settings.ai.conns;
  return Object.keys(conns).filter((id) => readConnection(conns[id]) !== null);
}

export function hasAi(): boolean {
  return connectedProviders().length > 0;
}

/** Changes a connected provider's entry; nothing when it is not connected. */
export function updateConnection(provider: string, change: (conn: AiConnection) => AiConnection | null): void {
  updateAi((ai) => {
    const conn = Object.hasOwn(ai.conns, provider) ? readConnection(ai.conns[provider]) : null;
    const next = conn && change(conn);
    return next ? { conns: { ...ai.conns, [provider]: next } } : null;
  });
}

function withoutError(conn: AiConnection): AiConnection {
  const { error: _dropped, ...rest } = conn;
  return rest;
}

export function clearError(provider: string): void {
  updateConnection(provider, (conn) => (conn.error === undefined ? null : withoutError(conn)));
}

/** Keeps an error on the provider's card; the card is saved, so no key may stay in the text. */
export function setError(provider: string, text: string): void {
  const error = scrubSecrets(text);
  updateConnection(provider, (conn) => (conn.error === error ? null : { ...conn, error }));
}

export function rememberModel(provider: string, which: 'fast' | 'quality', model: string): void {
  updateConnection(provider, (conn) => {
    const next = withoutError({ ...conn, [which]: model });
    if (which === 'fast' && conn.quality.includes('pro')) next.quality = model;
    if (next.offered === undefined && provider === 'gemini') next.offered = pickModels('gemini', conn.models).fast;
    return next;
  });
}

export async function connectProvider(
  provider: string,
  key: string,
  baseUrl?: string,
  label?: string,
): Promise<AiResult<AiConnection>> {
  if (!isDesktopHost) return { ok: false, error: 'La IA se conecta desde la app instalada.' };
  let listed: unknown;
  try {
    listed = await aiConnect(provider, key, baseUrl || null);
  } catch (e) {
    // The key was just typed; make sure no echo of it travels on in the error.
    // The native side trims the key before sending it, so both forms may come back.
    const text = [key, key.trim()].reduce((out, k) => (k.length >= 4 ? out.split(k).join('…') : out), errorText(e));
    return { ok: false, error: text };
  }
  const models = Array.isArray(listed) ? listed.filter((m): m is string => typeof m === 'string') : [];
  const conn: AiConnection = { ...pickModels(provider, models), models };
  if (baseUrl) conn.baseUrl = baseUrl;
  if (label) conn.label = label;
  updateAi((ai) => ({ conns: { ...ai.conns, [provider]: conn } }));
  return { ok: true, value: conn };
}

/** Forgets the stored key and the connection; a key that could not be removed is told to the user. */
export async function disconnectProvider(provider: string): Promise<void> {
  // Outside the desktop host no key was ever stored.
  if (isDesktopHost) {
    try {
      await aiDisconnect(provider);
    } catch (e) {
      toast({ title: 'No pude borrar la clave guardada', body: aiErrorText(errorText(e)) });
    }
  }
  updateAi((ai) => {
    if (!Object.hasOwn(ai.conns, provider)) return null;
    const conns = { ...ai.conns };
    delete conns[provider];
    return { conns };
  });
}

/** Moves stored connections to better models of the lists they already have (no network). */
export function upgradeModels(): void {
  updateConnection('gemini', (conn) => {
    const n = pickModels('gemini', conn.models);
    if (conn.offered === n.fast) return null;
    const hasPro = conn.quality.includes('pro') || conn.fast.includes('pro');
    if (hasPro || (modelVersion(conn.fast) < modelVersion(n.fast) && !n.fast.includes('lite'))) {
      return withoutError({ ...conn, quality: n.quality, fast: n.fast, offered: n.fast });
    }
    if (!conn.fast.includes('lite') && n.fast.includes('lite')) {
      return withoutError({ ...conn, fast: n.fast, offered: n.fast });
    }
    return null;
  });
  updateConnection('anthropic', (conn) => {
    const r = pickModels('anthropic', conn.models);
    if (conn.offered === r.fast || !r.fast.includes('haiku') || conn.fast.includes('haiku')) return null;
    return { ...conn, fast: r.fast, offered: r.fast };
  });
}

/** Opens the connections to the services ahead of the first request; outcomes are not looked at. */
export async function warmProviders(): Promise<void> {
  if (!isDesktopHost) return;
  await Promise.allSettled(
    connectedProviders().map((provider) =>
      aiWarm(provider, connectionOf(provider)?.baseUrl ?? null),
    ),
  );
}
