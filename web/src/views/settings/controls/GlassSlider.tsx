// How much of the desktop shows through the panel's glass.
import { setSettings } from '../../../store/actions';
import { appStore } from '../../../store/appStore';
import { useStore } from '../../../store/createStore';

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
    <div class={reduced ? 'slider-setting off' : 'slider-setting'}>
      <div class="slider-head">
        <strong>Intensidad del vidrio</strong>
        <span class="value-chip">{Math.round(glass * 100)} %</span>
      </div>
      <input
        type="range"
        min={GLASS_MIN}
        max={GLASS_MAX}
        step={0.01}
        value={glass}
        disabled={reduced}
        aria-label="Intensidad del vidrio"
        onInput={(e) => setSettings({ glass: glassValue(e.currentTarget.value) })}
      />
      <div class="slider-ends">
        <span>Más transparente</span>
        <span>Más sólido</span>
      </div>
    </div>
  );
}
