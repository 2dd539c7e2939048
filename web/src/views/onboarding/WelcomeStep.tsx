// The first thing a new user sees: who Brisel is, Google or local use.
import { appStore } from '../../store/appStore';
import { useStore } from '../../store/createStore';
import { GoogleMark } from '../../ui/ProviderMark';
import { continueWithGoogle, offersGoogle, offersLocalUse, startLocalUse } from './onboarding';

export function WelcomeStep() {
  const error = useStore(appStore, (s) => s.authError);
  // A build without a Google client offers local use only.
  const google = offersGoogle();
  return (
    <section class="onboard-step welcome-step">
      <img class="onboard-logo" src="/brisel-icon.png" alt="" width={72} height={72} />
      <h1 class="onboard-title">Hola, soy Brisel</h1>
      <p class="onboard-lead">
        El asistente que vive en tus dispositivos: notas, tareas, recordatorios, rutinas y enfoque, a mano en tu PC y en tu Mac.
      </p>
      <div class="onboard-actions">
        {google && (
          <button type="button" class="btn primary wide" onClick={() => void continueWithGoogle()}>
            <GoogleMark size={14} class="disc" />
            Continuar con Google
          </button>
        )}
        {error && (
          <p class="onboard-error" role="alert">
            {error}
          </p>
        )}
        {offersLocalUse(error) && (
          <button type="button" class={google ? 'btn wide' : 'btn primary wide'} onClick={startLocalUse}>
            Usar sin cuenta (solo este equipo)
          </button>
        )}
      </div>
      {google && (
        <>
          <p class="onboard-note">Brisel guarda y sincroniza todo con tu cuenta de Google. No hay usuarios ni contraseñas propias.</p>
          <details class="onboard-more">
            <summary>¿Qué guarda Brisel en mi cuenta?</summary>
            <ul>
              <li>Tu nombre, correo y foto, para mostrarlos en la app.</li>
              <li>Tus notas, tareas y listas, en una carpeta privada de Brisel dentro de tu Google Drive.</li>
              <li>Brisel no puede ver ni tocar tus otros archivos de Drive.</li>
            </ul>
          </details>
        </>
      )}
    </section>
  );
}
