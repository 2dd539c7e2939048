// Page "Panel": the monitor, where Brisel sits and how it behaves there.
import { isMac } from '../../../bridge/host';
import { setSettings } from '../../../store/actions';
import { appStore } from '../../../store/appStore';
import { useStore } from '../../../store/createStore';
import type { Settings } from '../../../store/types';
import { SettingRow, Switch } from '../../../ui/controls';
import { TOP_SIZE } from '../../../store/panelLayout';
import { ChoiceCards } from '../controls/ChoiceCards';
import { MonitorPicker, PanelModeCards, PlaceSwitch } from '../controls';
import { Section } from '../Section';
import { SliderSetting } from '../controls/SliderSetting';
import { dropTopSize } from '../gripSize';

type IslandMode = Settings['islandMode'];

const ISLAND_CARDS = [
  { value: 'always', title: 'Siempre encima', desc: 'Arriba al centro, sobre todas las ventanas. Lo que queda alrededor se puede clickear igual.' },
  { value: 'auto', title: 'Escondida', desc: 'Aparece al llevar el mouse al borde de arriba, y sola con avisos, el enfoque o un temporizador.' },
  { value: 'desktop', title: 'Solo en el escritorio', desc: 'Queda detrás de las ventanas y se ve cuando no hay nada encima. Los avisos salen igual adelante.' },
] as const;

/** The island mode as the cards show it: "desktop" does not exist on a Mac. */
export function shownIslandMode(mode: IslandMode | undefined, mac: boolean = isMac): IslandMode {
  if (mode === 'auto') return 'auto';
  if (mode === 'desktop' && !mac) return 'desktop';
  return 'always';
}

/** The text under "Tamaño del panel". */
export function topSizeText(s: Pick<Settings, 'topW' | 'topH'>): string {
  if (s.topW && s.topH) return `${s.topW} × ${s.topH}. Estiralo desde los costados o desde abajo.`;
  return `El de siempre, ${TOP_SIZE.w} × ${TOP_SIZE.h}. Estiralo desde los costados o desde abajo; doble clic en el borde lo vuelve a este tamaño.`;
}

function TopPlace({ s }: { s: Settings }) {
  const cards = ISLAND_CARDS.filter((c) => c.value !== 'desktop' || !isMac);
  const stored = s.topW !== undefined || s.topH !== undefined;
  return (
    <>
      <ChoiceCards<IslandMode>
        label="Comportamiento de la isla"
        cards={cards}
        value={shownIslandMode(s.islandMode)}
        onChange={(v) => setSettings({ islandMode: v })}
      />
      <p class="field-note">
        {isMac
          ? 'En Mac la isla se acomoda alrededor del notch, sobre la barra de menú. En monitores sin notch va igual arriba al centro.'
          : 'La isla queda arriba al centro del monitor elegido. Brisel se despliega debajo y se vuelve a esconder al hacer clic en otra app.'}
      </p>
      <SettingRow title="Tamaño del panel" desc={topSizeText(s)}>
        <button
          type="button"
          class="btn small"
          disabled={!stored}
          onClick={dropTopSize}
        >
          Tamaño de siempre
        </button>
      </SettingRow>
      <SettingRow title="Abrir al pasar el mouse" desc="Si lo apagás, se abre solo con un clic en la isla o con el atajo.">
        <Switch on={s.islandHover !== false} label="Abrir al pasar el mouse" onChange={(v) => setSettings({ islandHover: v })} />
      </SettingRow>
    </>
  );
}

export const WIDTH_MIN = 260;
export const WIDTH_MAX = 360;

function SidePlace({ s }: { s: Settings }) {
  return (
    <>
      <PanelModeCards />
      <Section title="Ancho y visibilidad">
        <SliderSetting
          label="Ancho del panel"
          chip={`${s.width} px cuando está expandido`}
          min={WIDTH_MIN}
          max={WIDTH_MAX}
          step={4}
          value={s.width}
          onValue={(raw) => setSettings({ width: Math.min(WIDTH_MAX, Math.max(WIDTH_MIN, Math.round(Number(raw) / 4) * 4)) })}
        />
        <SettingRow title="Comprimir al cambiar de ventana" desc="Pasa a la barra de íconos cuando hacés clic en otra app.">
          <Switch on={s.autoCollapse} label="Comprimir al cambiar de ventana" onChange={(v) => setSettings({ autoCollapse: v })} />
        </SettingRow>
        <SettingRow title="Siempre encima" desc="Brisel se mantiene por encima de las demás ventanas.">
          <Switch on={s.onTop} label="Siempre encima" onChange={(v) => setSettings({ onTop: v })} />
        </SettingRow>
      </Section>
    </>
  );
}

export function PanelPage() {
  const s = useStore(appStore, (st) => st.settings);
  return (
    <>
      <Section title="Monitor">
        <MonitorPicker />
      </Section>
      <Section title="Ubicación y comportamiento">
        <PlaceSwitch full />
        {s.place === 'top' ? <TopPlace s={s} /> : null}
      </Section>
      {s.place !== 'top' && <SidePlace s={s} />}
    </>
  );
}
