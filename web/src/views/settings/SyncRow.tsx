// "Sincronización": the state of the Drive sync, its error and its buttons.
import { syncLabel } from '../navModel';
import type { SyncActions, SyncInfo } from './wiring/account';

export interface SyncRowProps extends SyncActions {
  info: SyncInfo;
}

const DOT: Record<string, string> = { ok: 'ok', syncing: 'busy', paused: 'off', local: 'off', offline: 'warn', error: 'bad' };

export function SyncRow({ info, syncNow, relink, cancelSignIn }: SyncRowProps) {
  const fixable = info.inHost && info.syncFix != null && (info.sync === 'error' || info.fixing);
  return (
    <div class="sync-row">
      <div class="setting-row">
        <div class="setting-text">
          <strong>Sincronización</strong>
          <small>
            <span class={'sync-dot ' + (DOT[info.sync] ?? 'off')} aria-hidden="true" />
            {syncLabel(info)}
          </small>
          {info.sync === 'error' && info.syncError && <small class="field-note warn">{info.syncError}</small>}
        </div>
        <div class="setting-control">
          {fixable && (
            <button type="button" class="btn small primary" disabled={info.fixing} onClick={relink}>
              {info.fixing ? 'Terminá en tu navegador…' : info.syncFix === 'scope' ? 'Dar el permiso' : 'Volver a entrar'}
            </button>
          )}
          {info.fixing ? (
            <button type="button" class="btn small" onClick={cancelSignIn}>
              Cancelar
            </button>
          ) : (
            <button type="button" class="btn small" disabled={info.sync === 'paused' || info.sync === 'syncing'} onClick={syncNow}>
              Sincronizar ahora
            </button>
          )}
        </div>
      </div>
      {info.fixError && (
        <div class="alert-box" role="alert">
          {info.fixError}
        </div>
      )}
    </div>
  );
}
