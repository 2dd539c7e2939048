// The command palette's box, in the panel or in the popup window: a search
// field over grouped entries, moved through with the arrow keys.
import { Fragment } from 'preact';
import { useEffect, useRef } from 'preact/hooks';
import { Icon } from '../ui/Icon';
import type { PaletteCard } from './types';

export interface PaletteBoxProps {
  q: string;
  selected: number;
  results: readonly PaletteCard[];
  onQuery: (q: string) => void;
  onSelect: (i: number) => void;
  onChoose: (entry: PaletteCard) => void;
  onClose: () => void;
}

export function PaletteBox({ q, selected, results, onQuery, onSelect, onChoose, onClose }: PaletteBoxProps) {
  const field = useRef<HTMLInputElement>(null);
  useEffect(() => field.current?.focus(), []);
  const move = (step: number) => onSelect(Math.max(0, Math.min(results.length - 1, selected + step)));
  const onKey = (e: KeyboardEvent) => {
    if (e.key === 'ArrowDown' || e.key === 'ArrowUp') {
      e.preventDefault();
      move(e.key === 'ArrowDown' ? 1 : -1);
    } else if (e.key === 'Enter') {
      e.preventDefault();
      const entry = results[selected];
      if (entry) onChoose(entry);
    } else if (e.key === 'Escape') {
      e.preventDefault();
      e.stopPropagation();
      onClose();
    }
  };
  return (
    <div class="palette" role="dialog" aria-label="Buscar" onClick={(e) => e.stopPropagation()}>
      <div class="palette-search">
        <Icon name="search" size={16} />
        <input ref={field} value={q} placeholder="Buscar notas, tareas, listas o acciones" onInput={(e) => onQuery((e.target as HTMLInputElement).value)} onKeyDown={onKey} />
      </div>
      <div class="palette-results" role="listbox">
        {results.length === 0 && <div class="palette-empty">Sin resultados</div>}
        {results.map((entry, i) => (
          <Fragment key={entry.key}>
            {(i === 0 || results[i - 1]!.g !== entry.g) && <div class="palette-group">{entry.g}</div>}
            <button
              type="button"
              role="option"
              aria-selected={i === selected}
              class={i === selected ? 'palette-entry selected' : 'palette-entry'}
              onPointerMove={() => i !== selected && onSelect(i)}
              onClick={() => onChoose(entry)}
            >
              <Icon name={entry.icon} size={15} />
              <span class="palette-label">{entry.l}</span>
              {entry.sub && <span class="palette-sub">{entry.sub}</span>}
            </button>
          </Fragment>
        ))}
      </div>
      <div class="palette-foot">
        <kbd>↑</kbd>
        <kbd>↓</kbd> moverte <kbd>Enter</kbd> abrir <kbd>Esc</kbd> cerrar
      </div>
    </div>
  );
}
