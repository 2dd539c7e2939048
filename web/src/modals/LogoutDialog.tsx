// The sign-out dialog: the confirmation, the wait while the last changes go
// to Google, and the warning when they could not.
import { isDesktopHost } from '../bridge/host';
import { openAccountFix } from '../google/account';
import { googleConfigured } from '../google/config';
import { fixLabel } from '../google/syncErrors';
import { appStore } from '../store/appStore';
import { useStore } from '../store/createStore';
import type { LogoutModal } from '../store/screens';
import { WINDOW_EVENTS } from '../ui/windowEvents';
import { CancelButton, Dialog } from './Dialog';

const logout = (force = false) => window.dispatchEvent(new CustomEvent(WINDOW_EVENTS.logout, { detail: { force } }));

function unsavedReason(s: { sync: string; syncFix: string | null }): string {
  if (s.sync === 'paused') return 'La sincronización está en pausa.';
  if (s.sync === 'offline') return 'No hay conexión a internet.';
  if (s.syncFix === 'scope') return 'Falta un permiso de Google.';
  if (s.syncFix === 'login') return 'Tu sesión de Google venció.';
  return 'Brisel no pudo terminar de subir tus cambios.';
}

function UnsavedDialog() {
  const sync = useStore(appStore, (s) => s.sync);
  const syncFix = useStore(appStore, (s) => s.syncFix);
  const fix = () => {
    appStore.setState({ modal: null });
    openAccountFix();
  };
  return (
    <Dialog
      kind="logout"
      title="Hay cambios sin guardar en Google"
      foot={
        <>
          <button type="button" class="btn danger" onClick={() => logout(true)}>
            Cerrar y borrar
          </button>
          <CancelButton />
          {isDesktopHost && syncFix ? (
            <button type="button" class="btn primary" onClick={fix}>
              {fixLabel(syncFix)}
            </button>
          ) : null}
        </>
      }
    >
      <p>
        {unsavedReason({ sync, syncFix })} Si cerrás sesión ahora, lo que falta subir{' '}
        <b>se borra de este equipo y no se puede recuperar</b>.
      </p>
    </Dialog>
  );
}

export function LogoutDialog({ m }: { m: LogoutModal }) {
  const localOnly = useStore(appStore, (s) => s.localOnly);
  if (m.state === 'unsaved') return <UnsavedDialog />;
  const saving = m.state === 'saving';
  return (
    <Dialog
      kind="logout"
      title={localOnly ? '¿Volver a la bienvenida?' : '¿Cerrar sesión en este equipo?'}
      foot={
        <>
          <CancelButton />
          <button type="button" class="btn danger" disabled={saving} onClick={() => logout()}>
            {localOnly ? 'Volver' : saving ? 'Guardando…' : 'Cerrar sesión'}
          </button>
        </>
      }
    >
      <p>
        {localOnly
          ? 'Tus notas y listas siguen guardadas en este equipo.' +
            // Only a build with a Google client offers the sign-in there.
            (googleConfigured() ? ' Desde la bienvenida podés iniciar sesión con Google para sincronizarlas.' : '')
          : 'Antes de cerrar, Brisel guarda en tu cuenta de Google lo que falte y después lo borra de este equipo. Para volver a verlo acá, iniciá sesión de nuevo.'}
      </p>
    </Dialog>
  );
}
