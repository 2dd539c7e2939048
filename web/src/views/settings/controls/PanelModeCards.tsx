// How the side panel behaves: floating, docked or hiding by itself.
import { hostPlatform, isMac } from '../../../bridge/host';
import { setSettings } from '../../../store/actions';
import { appStore } from '../../../store/appStore';
import { useStore } from '../../../store/createStore';
import type { Settings } from '../../../store/types';
import { ChoiceCards, type ChoiceCard } from './ChoiceCards';

type Mode = Settings['mode'];

// A screen with the panel drawn where the mode puts it, at the right edge.
const PANEL: Record<Mode, { x: number; y: number; h: number; w: number }> = {
  floating: { x: 42, y: 5, w: 12, h: 26 },
  docked: { x: 47, y: 0, w: 13, h: 36 },
  autohide: { x: 57, y: 0, w: 3, h: 36 },
};

function ModeArt({ mode, left }: { mode: Mode; left: boolean }) {
  const p = PANEL[mode];
  return (
    <svg width="60" height="36" viewBox="0 0 60 36" aria-hidden="true" style={left ? { transform: 'scaleX(-1)' } : undefined}>
      <rect x="0.5" y="0.5" width="59" height="35" rx="4" class="art-screen" />
      <rect x={p.x} y={p.y} width={p.w} height={p.h} rx={mode === 'floating' ? 2.5 : 0} class="art-panel" />
    </svg>
  );
}

const CARDS: readonly Omit<ChoiceCard<Mode>, 'art'>[] = [
  { value: 'floating', title: 'Flotante', desc: 'Queda encima de las ventanas, separado del borde.' },
  { value: 'docked', title: 'Anclado', desc: 'Pegado al borde, de arriba a abajo, encima de las ventanas.' },
  { value: 'autohide', title: 'Auto-ocultar', desc: 'Se esconde solo. Aparece al llevar el mouse al borde.' },
];

/** The note under the docked mode; this build reserves no space on any desktop. */
export function dockedNote(): string {
  const first = 'Por ahora el modo anclado no reserva espacio: las ventanas maximizadas pueden quedar debajo del panel.';
  if (isMac) return first + ' macOS no permite reservarlo.';
  // The reason about Windows' Explorer says nothing true of a Linux desktop.
  if (hostPlatform === 'linux') return first;
  return first + ' En Windows 11 21H2 reservarlo hacía que se reiniciara el Explorador; lo vamos a revisar en versiones más nuevas.';
}

export function PanelModeCards() {
  const mode = useStore(appStore, (s) => s.settings.mode);
  const left = useStore(appStore, (s) => s.settings.side === 'left');
  const cards = CARDS.map((c) => ({ ...c, art: <ModeArt mode={c.value} left={left} /> }));
  return (
    <div class="setting-block">
      <ChoiceCards<Mode> label="Comportamiento del panel" cards={cards} value={mode} onChange={(m) => setSettings({ mode: m })} />
      {mode === 'docked' && <p class="field-note">{dockedNote()}</p>}
    </div>
  );
}
