// A time typed as digits: "1530", "930", "15:30" or just "9". WebKit's own
// time field keeps every digit typed in its hour and never moves on to the
// minutes ("1530" became 23), so the page reads what is typed itself.
import { useLayoutEffect, useState } from 'preact/hooks';

const pad = (n: number) => String(n).padStart(2, '0');

/**
 * The "HH:MM" a typed text stands for, or null. `done` is false while the user
 * may still be typing: then only a text that cannot grow into another time
 * counts ("1530", "930", "15:30"), never "15", which may become "1530".
 */
export function typedTime(text: string, done = true): string | null {
  const t = text.trim().replace(/[.h]/, ':');
  const parts = /^(\d{1,2}):(\d{2})$/.exec(t) ?? /^(\d{1,2})(\d{2})$/.exec(t) ?? (done ? /^(\d{1,2}):?()$/.exec(t) : null);
  if (!parts) return null;
  // "123" is 1:23 only when a fourth digit could not follow: 12:3x stays open.
  if (!done && /^\d{3}$/.test(t) && Number(t.slice(0, 2)) <= 23) return null;
  const h = Number(parts[1]);
  const m = parts[2] ? Number(parts[2]) : 0;
  return h <= 23 && m <= 59 ? pad(h) + ':' + pad(m) : null;
}

export interface TimeFieldProps {
  label: string;
  /** "HH:MM", or empty for no time. */
  value: string;
  onChange: (time: string) => void;
  /** What the empty field says. */
  placeholder?: string;
  /** A field that always holds a time: emptied, it goes back to the one it had. */
  required?: boolean;
  disabled?: boolean;
}

export function TimeField({ label, value, onChange, placeholder = '--:--', required = false, disabled = false }: TimeFieldProps) {
  const [text, setText] = useState(value);
  useLayoutEffect(() => setText(value), [value]);
  // On leaving the field: what it says, or back to the time it had.
  const settle = () => {
    if (!text.trim() && !required) return onChange('');
    const time = typedTime(text);
    if (time) onChange(time);
    setText(time ?? value);
  };
  return (
    <input
      class="time-field"
      type="text"
      inputMode="numeric"
      maxLength={5}
      size={5}
      placeholder={placeholder}
      aria-label={label}
      disabled={disabled}
      value={text}
      onInput={(e) => {
        const typed = e.currentTarget.value;
        setText(typed);
        const time = typedTime(typed, false);
        if (time) onChange(time);
      }}
      onBlur={settle}
      onKeyDown={(e) => {
        if (e.key !== 'Enter') return;
        e.preventDefault();
        settle();
      }}
    />
  );
}
