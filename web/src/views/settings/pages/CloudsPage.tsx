// Page "Nubes vinculadas": where the data lives, and the clouds for linked files.
import { googleConfigured } from '../../../google/config';
import { SettingRow } from '../../../ui/controls';
import { Section } from '../Section';
import { useAccountWiring } from '../wiring/account';

const LINKED = ['OneDrive', 'Dropbox', 'iCloud Drive'];

export function CloudsPage() {
  const { localOnly } = useAccountWiring();
  return (
    <>
      <p class="field-note">
        {(localOnly
          ? 'Tus notas, tareas y listas se guardan solo en este equipo.'
          : 'Tus notas, tareas y listas se guardan en tu cuenta de Google, en una carpeta privada de Brisel.') +
          ' Las otras nubes sirven para vincular archivos a tus notas y tareas.'}
      </p>
      <Section
        title="Cuentas"
        foot="Apple no permite conectar iCloud desde otras apps con usuario y contraseña. Para iCloud vas a poder elegir la carpeta de iCloud Drive del equipo."
      >
        <SettingRow
          title="Google Drive"
          desc={
            !localOnly
              ? 'Principal · datos de Brisel en una carpeta privada'
              : // Only a build with a Google client can sign in.
                googleConfigured()
                ? 'Sin conectar: iniciá sesión con Google para sincronizar'
                : 'Sin conectar'
          }
        >
          {!localOnly && <span class="value-chip">Principal</span>}
        </SettingRow>
        {LINKED.map((name) => (
          <SettingRow key={name} title={name} desc="Vinculá archivos pegando su enlace de compartir." />
        ))}
      </Section>
    </>
  );
}
