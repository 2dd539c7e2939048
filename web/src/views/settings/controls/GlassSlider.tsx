// How much of the desktop shows through the panel's glass.
import { setSettings } from '../../../store/actions';
import { appStore } from '../../../store/appStore';
import { useStore } from '../../../store/createStore';
import { SliderSetting } from './SliderSetting';

export const GLASS_MIN = 0.15;
export const GLASS_MAX = 0.97;

/** A slider value as stored: within the bounds, in hundredths. */
export function glassValue(raw: string): number {
  const v = Math.round(Number(raw) * 100) / 100;
  return Number.isFinite(v) ? Math.min(GLASS_MAX, Math.max(GLASS_MIN, v)) : GLASS_MIN;
}

export function GlassSlider() {
  const glass = useStore(appStore, (s) => s.settings.glass);
  const reduced = useStore(appStore, (s) => s.settings.reduceTransparency);
  return (
    <SliderSetting
      label="Intensidad del vidrio"
      chip={Math.round(glass * 100) + ' %'}
      min={GLASS_MIN}
      max={GLASS_MAX}
      step={0.01}
      value={glass}
      disabled={reduced}
      ends={['Más transparente', 'Más sólido']}
      onValue={(raw) => setSettings({ glass: glassValue(raw) })}
    />
  );
}
