// A date or time field that says it is empty. WebKit draws an empty date or
// time field with today's date or a sample hour in grey, which reads like a
// value; until the user edits it, the field shows its empty text instead.

export interface WhenFieldProps {
  type: 'date' | 'time';
  label: string;
  value: string;
  /** What the empty field says: "Sin fecha", "Sin hora". */
  empty: string;
  onInput: (value: string) => void;
}

export function WhenField({ type, label, value, empty, onInput }: WhenFieldProps) {
  return (
    <span class="when-field" data-empty={value ? undefined : empty}>
      <input type={type} aria-label={label} value={value} onInput={(e) => onInput(e.currentTarget.value)} />
    </span>
  );
}
