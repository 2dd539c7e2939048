// The small form controls every view shares.
import type { ComponentChildren } from 'preact';
import { colorVars } from '../model/constants';
import { Icon } from './Icon';

export interface SwitchProps {
  on: boolean;
  onChange: (on: boolean) => void;
  label?: string;
  disabled?: boolean;
}

export function Switch({ on, onChange, label, disabled }: SwitchProps) {
  return (
    <button
      type="button"
      role="switch"
      class={on ? 'switch on' : 'switch'}
      aria-checked={on}
      aria-label={label}
      disabled={disabled}
      onClick={() => onChange(!on)}
    >
      <span class="switch-knob" />
    </button>
  );
}

export interface SegmentOption<V extends string> {
  value: V;
  label: string;
  icon?: string;
  aria?: string;
}

export interface SegmentedProps<V extends string> {
  options: readonly SegmentOption<V>[];
  value: V;
  onChange: (value: V) => void;
  full?: boolean;
  label?: string;
}

export function Segmented<V extends string>({ options, value, onChange, full, label }: SegmentedProps<V>) {
  return (
    <div class={full ? 'segmented full' : 'segmented'} role="radiogroup" aria-label={label}>
      {options.map((o) => (
        <button
          key={o.value}
          type="button"
          role="radio"
          aria-checked={o.value === value}
          aria-label={o.aria}
          class={o.value === value ? 'seg on' : 'seg'}
          onClick={() => onChange(o.value)}
        >
          {o.icon && <Icon name={o.icon} size={15} />}
          {o.label && <span>{o.label}</span>}
        </button>
      ))}
    </div>
  );
}

export interface SettingRowProps {
  title: string;
  desc?: ComponentChildren;
  children?: ComponentChildren;
}

export function SettingRow({ title, desc, children }: SettingRowProps) {
  return (
    <div class="setting-row">
      <div class="setting-text">
        <strong>{title}</strong>
        {desc && <small>{desc}</small>}
      </div>
      <div class="setting-control">{children}</div>
    </div>
  );
}

export interface ListChipProps {
  color: string;
  icon: string;
  size?: number;
}

export function ListChip({ color, icon, size = 14 }: ListChipProps) {
  return (
    <span class="list-chip" style={colorVars(color)}>
      <Icon name={icon} size={size} />
    </span>
  );
}

export interface PropRowProps {
  icon: string;
  label: string;
  children?: ComponentChildren;
}

export function PropRow({ icon, label, children }: PropRowProps) {
  return (
    <div class="prop-row">
      <span class="prop-label">
        <Icon name={icon} size={15} />
        {label}
      </span>
      <div class="prop-value">{children}</div>
    </div>
  );
}

export interface ChoiceSelectProps {
  value: string;
  options: readonly (string | readonly [string, string])[];
  onChange: (value: string) => void;
  label?: string;
}

export function ChoiceSelect({ value, options, onChange, label }: ChoiceSelectProps) {
  return (
    <select class="choice" value={value} aria-label={label} onChange={(e) => onChange(e.currentTarget.value)}>
      {options.map((o) => {
        const [v, l] = typeof o === 'string' ? [o, o] : o;
        return (
          <option key={v} value={v}>
            {l}
          </option>
        );
      })}
    </select>
  );
}
