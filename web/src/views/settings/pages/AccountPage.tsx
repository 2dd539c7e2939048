// Page "Cuenta y equipos": the account, its sync, this computer and leaving.
import { isMac, winName } from '../../../bridge/host';
import { SettingRow, Switch } from '../../../ui/controls';
import { Avatar } from '../../Avatar';
import { Section } from '../Section';
import { SyncRow } from '../SyncRow';
import { useAccountWiring, type AccountWiring } from '../wiring/account';

export function AccountPageView(w: AccountWiring) {
  const local = w.localOnly || w.account == null;
  return (
    <>
      <Section title="Cuenta principal">
        <div class="account-head">
          <Avatar size={40} />
          <div class="setting-text">
            <strong>{w.account?.name || 'Sin cuenta'}</strong>
            <small>{w.account?.email || 'Usando Brisel sin cuenta, solo en este equipo'}</small>
          </div>
        </div>
        {!local && (
          <>
            <p class="field-note">Cuenta de Google · guarda y sincroniza tus datos</p>
            <SyncRow info={w.sync} syncNow={w.syncNow} relink={w.relink} cancelSignIn={w.cancelSignIn} />
            <SettingRow title="Pausar sincronización" desc="Los cambios se guardan en este equipo y se suben cuando la reanudes.">
              <Switch on={w.sync.sync === 'paused'} label="Pausar sincronización" onChange={w.setPaused} />
            </SettingRow>
          </>
        )}
      </Section>
      <Section title="Este equipo">
        <SettingRow
          title={isMac ? 'Mac' : winName === 'Linux' ? 'PC con Linux' : 'PC con Windows'}
          desc={
            local
              ? 'Todo se guarda solo en este equipo: tus notas y listas, la ubicación del panel, el tema y los atajos.'
              : 'La ubicación del panel, el tema y los atajos se guardan por equipo. Tus notas y listas son las mismas en todos.'
          }
        />
      </Section>
      <button type="button" class="btn danger" onClick={w.signOut}>
        {w.localOnly || local ? 'Salir y volver a la bienvenida' : 'Cerrar sesión en este equipo'}
      </button>
    </>
  );
}

export function AccountPage() {
  return <AccountPageView {...useAccountWiring()} />;
}
