// The update dialog of the popup window: a new version on offer, or the
// answer of a check ("latest", "check-error").
import { Icon } from '../ui/Icon';

export interface UpdateProgress {
  phase: 'downloading' | 'installing' | 'error';
  progress: number;
}

export interface UpdateViewProps {
  state: 'available' | 'latest' | 'check-error';
  current: string;
  next: string;
  progress: UpdateProgress | null;
  checking: boolean;
  onChoice: (choice: 'now' | 'later' | 'check') => void;
  onClose: () => void;
}

function Available({ current, next, progress, onChoice }: UpdateViewProps) {
  const busy = progress && progress.phase !== 'error';
  const pct = progress?.phase === 'installing' ? 100 : Math.round((progress?.progress ?? 0) * 100);
  return (
    <>
      <div class="update-head">
        <span class="app-icon">
          <Icon name="sparkles" size={22} />
        </span>
        <div>
          <strong>Hay una versión nueva de Brisel</strong>
          <small>
            Versión {next}
            {current && ' · tenés la ' + current}
          </small>
        </div>
      </div>
      {!progress && <p>¿Querés actualizar ahora? Brisel se cierra un momento y se vuelve a abrir solo, con todo lo que tenías.</p>}
      {busy && (
        <div class="update-progress">
          <div class="bar">
            <span style={{ width: pct + '%' }} />
          </div>
          <small>{progress.phase === 'installing' ? 'Instalando… Brisel se cierra un momento y se vuelve a abrir.' : 'Bajando la versión nueva… ' + pct + ' %'}</small>
        </div>
      )}
      {progress?.phase === 'error' && <p class="field-note warn">No se pudo actualizar. Revisá tu conexión y probá de nuevo.</p>}
      {!busy && (
        <div class="modal-foot">
          <button type="button" class="btn" onClick={() => onChoice('later')}>
            Más tarde
          </button>
          <button type="button" class="btn primary" onClick={() => onChoice('now')}>
            {progress?.phase === 'error' ? 'Reintentar' : 'Actualizar ahora'}
          </button>
        </div>
      )}
    </>
  );
}

export function UpdateView(props: UpdateViewProps) {
  if (props.state === 'available') return <Available {...props} />;
  if (props.state === 'latest') {
    return (
      <>
        <strong>Ya tenés la última versión</strong>
        <p>Brisel {props.current} está al día.</p>
        <div class="modal-foot">
          <button type="button" class="btn primary" onClick={props.onClose}>
            Listo
          </button>
        </div>
      </>
    );
  }
  return (
    <>
      <strong>No se pudo buscar actualizaciones</strong>
      <p>{props.checking ? 'Buscando…' : 'Revisá tu conexión y probá de nuevo.'}</p>
      <div class="modal-foot">
        <button type="button" class="btn" onClick={props.onClose}>
          Cerrar
        </button>
        <button type="button" class="btn primary" disabled={props.checking} onClick={() => props.onChoice('check')}>
          Reintentar
        </button>
      </div>
    </>
  );
}
