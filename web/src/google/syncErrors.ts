// What a failed sync tells the user, and the prompt to fix a lost session or
// a missing permission.
import { isDesktopHost } from '../bridge/host';
import { dismissKeyed } from '../notify/keyedToasts';
import { toast } from '../store/toasts';
import { DriveError } from './drive';

export type SyncFix = 'scope' | 'login';
export type SyncErrorText = { text: string; fix: SyncFix | null } | { offline: true };

const LATER = ' Brisel vuelve a intentar solo.';
const KEPT = ' Mientras tanto, todo queda guardado en este equipo.';

export function fixLabel(fix: SyncFix | null): string {
  return fix === 'scope' ? 'Dar el permiso' : 'Volver a entrar';
}

function sessionText(inHost: boolean): string {
  return 'Tu sesión de Google venció.' + (inHost ? ' Tocá «Volver a entrar» y usá esta misma cuenta.' : '') + KEPT;
}

function driveErrorText(error: DriveError, inHost: boolean): SyncErrorText {
  const detail = error.detail;
  const lower = detail.toLowerCase();
  const has = (...words: string[]) => words.some((w) => lower.includes(w.toLowerCase()));
  if (has('ACCESS_TOKEN_SCOPE_INSUFFICIENT', 'insufficient authentication scopes', '"insufficientPermissions"', 'insufficient_scope')) {
    const how = inHost
      ? ' Tocá «Dar el permiso», usá esta misma cuenta y, en la pantalla de Google, dejá marcado lo de Google Drive.'
      : '';
    return { text: 'Brisel no puede guardar tus cambios en Google hasta que se lo permitas.' + how + KEPT, fix: 'scope' };
  }
  if (error.status === 401) return { text: sessionText(inHost), fix: 'login' };
  if (has('storageQuotaExceeded')) return { text: 'Tu Google Drive está lleno. Liberá espacio y Brisel vuelve a intentar solo.', fix: null };
  if (error.status === 429 || has('rateLimitExceeded', 'RATE_LIMIT_EXCEEDED', 'quotaExceeded', 'dailyLimitExceeded')) {
    return { text: 'Google pidió esperar un rato.' + LATER, fix: null };
  }
  if (detail.includes('SERVICE_DISABLED') || detail.includes('accessNotConfigured')) {
    return { text: 'Google Drive no está disponible para Brisel. No es un problema de tu cuenta.', fix: null };
  }
  if (error.status >= 500) return { text: 'Google Drive no responde por ahora.' + LATER, fix: null };
  return { text: `Google Drive respondió con un error (${error.status}).` + LATER, fix: null };
}

export function syncErrorText(error: unknown, inHost: boolean = isDesktopHost): SyncErrorText {
  if (error instanceof DriveError) return driveErrorText(error, inHost);
  const message = error instanceof Error ? error.message : String(error);
  if (message.includes('SESSION_EXPIRED') || message.includes('NO_SESSION')) return { text: sessionText(inHost), fix: 'login' };
  const status = /^Google respondió (\d+)/.exec(message);
  if (status) return { text: `Google respondió con un error (${status[1]}).` + LATER, fix: null };
  if (/fetch|network|conexión|failed/i.test(message)) return { offline: true };
  if (message.includes('{') || message.includes('<')) return { text: 'Algo falló al sincronizar.' + LATER, fix: null };
  return { text: message.slice(0, 140), fix: null };
}

const FIX_KEY = 'google-fix';
let shown: SyncFix | null = null;

/** Asks the user to fix the session or the permission, once per fix. */
export function showFixPrompt(fix: SyncFix, openFix: () => void, inHost: boolean = isDesktopHost): void {
  if (shown === fix) return;
  shown = fix;
  toast({
    key: FIX_KEY,
    say: true,
    title: fix === 'scope' ? 'Falta un permiso de Google' : 'Tu sesión de Google venció',
    body: 'Tus cambios se guardan en este equipo, pero no en tu cuenta.',
    actions: inHost
      ? [
          { label: fixLabel(fix), run: openFix },
          { label: 'Ahora no', run: () => {} },
        ]
      : [{ label: 'Entendido', run: () => {} }],
  });
}

export function clearFixPrompt(): void {
  shown = null;
  dismissKeyed(FIX_KEY);
}
