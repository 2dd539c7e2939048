// Opening at login, and opening collapsed (which only matters then).
import { isMac, winName } from '../../../bridge/host';
import { setSettings } from '../../../store/actions';
import { appStore } from '../../../store/appStore';
import { useStore } from '../../../store/createStore';
import { SettingRow, Switch } from '../../../ui/controls';

export function AutostartSwitch({ desc = 'Brisel se abre solo, en segundo plano.' }: { desc?: string }) {
  const on = useStore(appStore, (s) => s.settings.autostart);
  const title = isMac ? 'Abrir Brisel al iniciar sesión en macOS' : 'Abrir Brisel al iniciar ' + winName;
  return (
    <SettingRow title={title} desc={desc}>
      <Switch on={on} label={title} onChange={(v) => setSettings({ autostart: v })} />
    </SettingRow>
  );
}

export function StartCollapsedSwitch() {
  const on = useStore(appStore, (s) => s.settings.startCollapsed);
  const usable = useStore(appStore, (s) => s.settings.autostart);
  return (
    <SettingRow title="Empezar comprimido" desc="Al abrirse, muestra solo la barra de íconos.">
      <Switch on={on} label="Empezar comprimido" disabled={!usable} onChange={(v) => setSettings({ startCollapsed: v })} />
    </SettingRow>
  );
}
