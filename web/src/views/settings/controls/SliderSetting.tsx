// A labelled slider with its value chip and, when given, the names of its ends.
export interface SliderSettingProps {
  label: string;
  chip: string;
  min: number;
  max: number;
  step: number;
  value: number;
  disabled?: boolean;
  ends?: readonly [string, string];
  onValue: (raw: string) => void;
}

export function SliderSetting({ label, chip, min, max, step, value, disabled, ends, onValue }: SliderSettingProps) {
  return (
    <div class={disabled ? 'slider-setting off' : 'slider-setting'}>
      <div class="slider-head">
        <strong>{label}</strong>
        <span class="value-chip">{chip}</span>
      </div>
      <input type="range" min={min} max={max} step={step} value={value} disabled={disabled} aria-label={label} onInput={(e) => onValue(e.currentTarget.value)} />
      {ends && (
        <div class="slider-ends">
          <span>{ends[0]}</span>
          <span>{ends[1]}</span>
        </div>
      )}
    </div>
  );
}
