// The sharing service's client: one remote procedure call per operation, its
// error codes and the Spanish text of each. Request bodies, keys and tokens
// are never logged, nor put into an error.
import { sharingService } from './config';

export class ShareError extends Error {
  constructor(
    readonly code: string,
    readonly status: number,
  ) {
    super(code);
    this.name = 'ShareError';
  }
}

const TEXTS: Record<string, string> = {
  bri_off: 'Compartir no está disponible en esta versión de Brisel.',
  bri_offline: 'No hay conexión. Probá de nuevo en un rato.',
  bri_used: 'Esa invitación ya la usó otra persona. Pedí un link nuevo.',
  bri_expired: 'Esa invitación venció. Pedí un link nuevo.',
  bri_revoked: 'Esa invitación fue anulada. Pedí un link nuevo.',
  bri_gone: 'Eso ya no se comparte.',
  bri_removed: 'Ya no tenés acceso a eso.',
  bri_denied: 'No tenés permiso para hacer eso.',
  bri_full: 'Llegaste al máximo permitido para algo compartido.',
  bri_limit: 'Hiciste muchas invitaciones hoy. Probá de nuevo mañana.',
  bri_bad: 'Algo no salió bien. Probá de nuevo.',
  bri_http_404: 'El servicio para compartir todavía no está listo. Probá en un rato.',
};

/** The message shown to the user for a failed share operation. */
export function shareErrorText(error: unknown): string {
  if (!(error instanceof ShareError)) return 'No se pudo completar. Probá de nuevo.';
  return TEXTS[error.code] ?? (error.status >= 500 ? 'El servicio para compartir no responde. Probá en un rato.' : 'No se pudo completar. Probá de nuevo.');
}

/** A failure carrying the message of a share error (or its own), ready to show. */
export function failWith(error: unknown): Error {
  return error instanceof ShareError ? new Error(shareErrorText(error)) : error instanceof Error ? error : new Error(shareErrorText(error));
}

const CODE = /^bri_[a-z_]+$/;

/**
 * Posts one remote procedure call and answers its JSON (null for an empty
 * answer). The time-out covers the whole exchange, the answer's body included.
 */
export async function shareRpc(name: string, args: Record<string, unknown>, timeout = 20_000): Promise<unknown> {
  const { url, key } = sharingService();
  if (!url || !key) throw new ShareError('bri_off', 0);
  const abort = new AbortController();
  const timer = setTimeout(() => abort.abort(), timeout);
  let status: number;
  let body: string;
  try {
    const res = await fetch(`${url}/rest/v1/rpc/${name}`, {
      method: 'POST',
      cache: 'no-store',
      headers: { apikey: key, 'Content-Type': 'application/json', Accept: 'application/json' },
      body: JSON.stringify(args),
      signal: abort.signal,
    });
    status = res.status;
    body = await res.text();
  } catch {
    throw new ShareError('bri_offline', 0);
  } finally {
    clearTimeout(timer);
  }
  if (status < 200 || status > 299) {
    let code = `bri_http_${status}`;
    try {
      const parsed: unknown = JSON.parse(body);
      const message = parsed && typeof parsed === 'object' && !Array.isArray(parsed) ? (parsed as { message?: unknown }).message : null;
      if (typeof message === 'string' && CODE.test(message)) code = message;
    } catch {
      // not JSON: the status names the failure
    }
    throw new ShareError(code, status);
  }
  if (body === '') return null;
  try {
    return JSON.parse(body);
  } catch {
    throw new ShareError('bri_bad', status);
  }
}
