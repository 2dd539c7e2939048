export interface FilterChipsProps<V extends string> {
  options: readonly { value: V; label: string }[];
  value: string;
  onChange: (value: V) => void;
}

/** A row of chips of which one is chosen. */
export function FilterChips<V extends string>({ options, value, onChange }: FilterChipsProps<V>) {
  return (
    <div class="filter-chips" role="radiogroup" aria-label="Filtro">
      {options.map((f) => (
        <button key={f.value} type="button" role="radio" aria-checked={value === f.value} class={'filter-chip' + (value === f.value ? ' on' : '')} onClick={() => onChange(f.value)}>
          {f.label}
        </button>
      ))}
    </div>
  );
}
