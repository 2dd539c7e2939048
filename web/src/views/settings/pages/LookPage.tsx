// Page "Apariencia": theme, glass, the mascot's animation and the text.
import { setSettings } from '../../../store/actions';
import { appStore } from '../../../store/appStore';
import { useStore } from '../../../store/createStore';
import { Segmented, SettingRow, Switch } from '../../../ui/controls';
import { isPageDark } from '../../../ui/colorMode';
import { GlassSlider, ThemeCards } from '../controls';
import { Section } from '../Section';
import { SliderSetting } from '../controls/SliderSetting';

/** The chip of the tone slider; a missing tone counts as 50. */
export function toneChip(tone: number | undefined): string {
  const v = tone ?? 50;
  return v < 35 ? 'Más oscuro' : v > 65 ? 'Más claro' : 'Medio';
}

function ToneSlider() {
  const s = useStore(appStore, (st) => st.settings);
  const dark = isPageDark();
  const key = dark ? 'toneDark' : 'toneLight';
  const tone = s[key] ?? 50;
  const label = 'Tono ' + (dark ? 'del tema oscuro' : 'del tema claro');
  return (
    <SliderSetting
      label={label}
      chip={toneChip(tone)}
      min={0}
      max={100}
      step={1}
      value={tone}
      ends={['Más oscuro', 'Más claro']}
      onValue={(raw) => setSettings({ [key]: Math.min(100, Math.max(0, Math.round(Number(raw)))) })}
    />
  );
}

const SIZES = [
  { value: 's', label: 'Chico' },
  { value: 'm', label: 'Normal' },
  { value: 'l', label: 'Grande' },
] as const;
const DENSITIES = [
  { value: 'comfy', label: 'Cómoda' },
  { value: 'compact', label: 'Compacta' },
] as const;

export function LookPage() {
  const s = useStore(appStore, (st) => st.settings);
  return (
    <>
      <Section title="Tema">
        <ThemeCards />
      </Section>
      <Section title="Vidrio">
        <GlassSlider />
        <ToneSlider />
        <SettingRow title="Reducir transparencia" desc="Fondo sólido, sin desenfoque. Útil para leer mejor o ahorrar batería.">
          <Switch on={s.reduceTransparency} label="Reducir transparencia" onChange={(v) => setSettings({ reduceTransparency: v })} />
        </SettingRow>
      </Section>
      <Section title="Personaje">
        <SettingRow title="Personaje animado" desc="Brisel parpadea, te mira y cambia de cara según lo que pasa. Apagado queda quieto.">
          <Switch on={s.mascotAnim !== false} label="Personaje animado" onChange={(v) => setSettings({ mascotAnim: v })} />
        </SettingRow>
      </Section>
      <Section title="Texto">
        <SettingRow title="Tamaño del texto">
          <Segmented label="Tamaño del texto" options={SIZES} value={s.textSize} onChange={(v) => setSettings({ textSize: v })} />
        </SettingRow>
        <SettingRow title="Densidad">
          <Segmented label="Densidad" options={DENSITIES} value={s.density} onChange={(v) => setSettings({ density: v })} />
        </SettingRow>
      </Section>
    </>
  );
}
