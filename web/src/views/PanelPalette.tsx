// The command palette inside the panel: a search field over the palette
// entries, grouped, moved through with the arrow keys.
import { Fragment } from 'preact';
import { useEffect, useMemo, useRef } from 'preact/hooks';
import { appStore } from '../store/appStore';
import { useStore } from '../store/createStore';
import { paletteEntries, searchPalette, type PaletteEntry } from '../tags/palette';
import { Icon } from '../ui/Icon';

interface PaletteState {
  q: string;
  i: number;
}

const close = () => appStore.setState({ palette: null });

function choose(entry: PaletteEntry | undefined): void {
  if (!entry) return;
  close();
  entry.run();
}

export function PanelPalette() {
  const palette = useStore(appStore, (s) => s.palette as PaletteState | null);
  const data = useStore(appStore, (s) => s.data);
  const dark = document.documentElement.dataset.mode !== 'light';
  // Recomputed on opening and whenever the records change.
  const entries = useMemo(() => (palette ? paletteEntries(appStore.getState(), dark) : []), [palette != null, data, dark]);
  const results = useMemo(() => searchPalette(entries, palette?.q ?? ''), [entries, palette?.q]);
  const field = useRef<HTMLInputElement>(null);
  useEffect(() => field.current?.focus(), [palette != null]);
  if (!palette) return null;
  const selected = Math.min(palette.i, Math.max(results.length - 1, 0));
  const move = (step: number) => appStore.setState({ palette: { q: palette.q, i: Math.max(0, Math.min(results.length - 1, selected + step)) } });

  const onKey = (e: KeyboardEvent) => {
    if (e.key === 'ArrowDown' || e.key === 'ArrowUp') {
      e.preventDefault();
      move(e.key === 'ArrowDown' ? 1 : -1);
    } else if (e.key === 'Enter') {
      e.preventDefault();
      choose(results[selected]);
    } else if (e.key === 'Escape') {
      e.preventDefault();
      e.stopPropagation();
      close();
    }
  };

  return (
    <div class="palette-backdrop" onClick={close}>
      <div class="palette" role="dialog" aria-label="Buscar" onClick={(e) => e.stopPropagation()}>
        <div class="palette-search">
          <Icon name="search" size={16} />
          <input
            ref={field}
            value={palette.q}
            placeholder="Buscar notas, tareas, listas o acciones"
            onInput={(e) => appStore.setState({ palette: { q: (e.target as HTMLInputElement).value, i: 0 } })}
            onKeyDown={onKey}
          />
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
                onPointerMove={() => i !== selected && appStore.setState({ palette: { q: palette.q, i } })}
                onClick={() => choose(entry)}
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
    </div>
  );
}
