// While the browser sign-in runs, and what was found once it is done.
import { activeLists, activeNotes } from '../../store/selectors';
import { appStore } from '../../store/appStore';
import { useStore } from '../../store/createStore';
import type { AppData } from '../../model/types';
import { cancelGoogle, firstName, openWithFound, setUpWithFound, startSetup } from './onboarding';

/** "Encontramos tus datos: …" for the data found in the user's sync file. */
export function foundText(data: AppData): string {
  const items = Object.values(data.items).filter((i) => i.deleted !== true).length;
  return (
    'Encontramos tus datos: ' +
    activeLists(data).length +
    ' listas, ' +
    activeNotes(data).length +
    ' notas y ' +
    items +
    ' elementos' +
    '. Ya están en este equipo'
  );
}

function Waiting({ phase }: { phase: string }) {
  const verifying = phase === 'verifying';
  return (
    <section class="onboard-step signin-step" aria-busy="true">
      <span class="spinner" aria-hidden="true" />
      {verifying ? (
        <>
          <h1 class="onboard-title">Buscando tus datos…</h1>
          <p class="onboard-lead">Estamos revisando si ya usaste Brisel en otro equipo.</p>
        </>
      ) : (
        <>
          <h1 class="onboard-title">Terminá de iniciar sesión en tu navegador</h1>
          <p class="onboard-lead">
            Abrimos tu navegador para que elijas tu cuenta de Google y aceptes los permisos. Cuando termines, volvé a esta ventana.
          </p>
          {phase === 'waiting' && (
            <button type="button" class="btn" onClick={() => cancelGoogle()}>
              Cancelar
            </button>
          )}
        </>
      )}
    </section>
  );
}

export function SignInStep() {
  const phase = useStore(appStore, (s) => s.authPhase);
  const account = useStore(appStore, (s) => s.account);
  const found = useStore(appStore, (s) => s.remoteFound);
  if (phase !== 'done') return <Waiting phase={phase} />;
  const name = firstName(account);
  if (found) {
    return (
      <section class="onboard-step signin-step">
        <h1 class="onboard-title">¡Hola de nuevo, {name}!</h1>
        <p class="onboard-email">{account?.email}</p>
        <p class="onboard-lead">{foundText(found)}</p>
        <div class="onboard-actions">
          <button type="button" class="btn primary wide" onClick={openWithFound}>
            Abrir Brisel
          </button>
          <button type="button" class="btn wide" onClick={setUpWithFound}>
            Ajustar el panel en este equipo
          </button>
        </div>
      </section>
    );
  }
  return (
    <section class="onboard-step signin-step">
      <h1 class="onboard-title">¡Listo, {name}!</h1>
      <p class="onboard-email">{account?.email}</p>
      <ul class="onboard-grants">
        <li>
          <strong>Ver tu nombre, correo y foto</strong> para mostrarlos en la app.
        </li>
        <li>
          <strong>Guardar los datos de Brisel</strong> en una carpeta privada de tu Google Drive. No ve tus otros archivos.
        </li>
      </ul>
      <div class="onboard-actions">
        <button type="button" class="btn primary wide" onClick={startSetup}>
          Continuar
        </button>
      </div>
    </section>
  );
}
