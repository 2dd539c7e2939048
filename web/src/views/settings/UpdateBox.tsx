// The about page's update box: the updater's phase, its bar and its button.
import type { UpdatePhase } from '../../update/updaterStore';

export interface UpdateBoxProps {
  phase: UpdatePhase;
  /** The version on offer, when one was found. */
  next: string | null;
  /** Download progress, 0 to 1. */
  progress: number;
  /** Why this copy does not update itself, in the "unsupported" phase. */
  why?: string;
  /** A check asked for by the user. */
  onCheck: () => void;
  /** Opens the update dialog. */
  onOpenDialog: () => void;
}

/** The box's text, and which button it offers. */
export function updateBoxState({ phase, next, progress, why }: Pick<UpdateBoxProps, 'phase' | 'next' | 'progress' | 'why'>): {
  text: string;
  bar: number | null;
  button: 'check' | 'now' | 'retry' | null;
} {
  switch (phase) {
    case 'checking':
      return { text: 'Buscando actualizaciones…', bar: null, button: null };
    case 'downloading': {
      const pct = Math.round(progress * 100);
      return { text: `Bajando la versión ${next ?? ''}… ${pct} %`, bar: pct, button: null };
    }
    case 'available':
      return { text: `Hay una versión nueva: ${next}.`, bar: null, button: 'now' };
    case 'installing':
      return { text: 'Instalando… Brisel se cierra un momento y se vuelve a abrir.', bar: 100, button: null };
    case 'latest':
      return { text: 'Tenés la última versión.', bar: null, button: 'check' };
    case 'error':
      return next
        ? { text: 'No se pudo actualizar. Revisá tu conexión y probá de nuevo.', bar: null, button: 'retry' }
        : { text: 'No se pudo buscar actualizaciones. Revisá tu conexión.', bar: null, button: 'check' };
    case 'unsupported':
      return { text: why || 'Esta copia de Brisel no se actualiza sola.', bar: null, button: null };
    default:
      return { text: 'Cuando hay una versión nueva, Brisel te pregunta al abrirse si querés actualizar.', bar: null, button: 'check' };
  }
}

const LABELS = { check: 'Buscar actualizaciones', now: 'Actualizar ahora', retry: 'Reintentar' } as const;

export function UpdateBox(props: UpdateBoxProps) {
  const { text, bar, button } = updateBoxState(props);
  return (
    <div class="update-box">
      <p>{text}</p>
      {bar !== null && (
        <div class="bar" role="progressbar" aria-valuenow={bar} aria-valuemin={0} aria-valuemax={100}>
          <span style={{ width: bar + '%' }} />
        </div>
      )}
      {button && (
        <button type="button" class={button === 'check' ? 'btn small' : 'btn small primary'} onClick={button === 'check' ? props.onCheck : props.onOpenDialog}>
          {LABELS[button]}
        </button>
      )}
    </div>
  );
}
