// The command palette inside the panel, over a backdrop that closes it.
import { useMemo } from 'preact/hooks';
import { PaletteBox } from '../popup/PaletteBox';
import { appStore } from '../store/appStore';
import { useStore } from '../store/createStore';
import { paletteEntries, searchPalette } from '../popup/palette';

interface PaletteState {
  q: string;
  i: number;
}

const close = () => appStore.setState({ palette: null });

export function PanelPalette() {
  const palette = useStore(appStore, (s) => s.palette as PaletteState | null);
  const data = useStore(appStore, (s) => s.data);
  const dark = document.documentElement.dataset.mode !== 'light';
  // Recomputed on opening and whenever the records change.
  const entries = useMemo(() => (palette ? paletteEntries(appStore.getState(), dark) : []), [palette != null, data, dark]);
  const results = useMemo(() => searchPalette(entries, palette?.q ?? ''), [entries, palette?.q]);
  if (!palette) return null;
  const selected = Math.min(palette.i, Math.max(results.length - 1, 0));
  return (
    <div class="palette-backdrop" onClick={close}>
      <PaletteBox
        q={palette.q}
        selected={selected}
        results={results}
        onQuery={(q) => appStore.setState({ palette: { q, i: 0 } })}
        onSelect={(i) => appStore.setState({ palette: { q: palette.q, i } })}
        onChoose={(card) => {
          close();
          entries.find((e) => e.key === card.key)?.run();
        }}
        onClose={close}
      />
    </div>
  );
}
