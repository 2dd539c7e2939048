// What the settings' update box shows for the updater's state.
import type { UpdaterState } from './updaterStore';

export interface UpdateBox {
  text: string;
  /** Progress 0 to 1 while downloading. */
  bar?: number;
  /** "check": a manual check; "dialog": opens the update dialog. */
  button?: { label: string; action: 'check' | 'dialog' };
}

export function updateBox(s: UpdaterState): UpdateBox {
  const pct = Math.round(s.progress * 100);
  const check = { label: 'Buscar actualizaciones', action: 'check' as const };
  switch (s.phase) {
    case 'checking':
      return { text: 'Buscando actualizaciones…' };
    case 'downloading':
      return { text: 'Bajando la versión ' + (s.next ?? '') + '… ' + pct + ' %', bar: s.progress };
    case 'available':
      return { text: 'Hay una versión nueva: ' + s.next + '.', button: { label: 'Actualizar ahora', action: 'dialog' } };
    case 'installing':
      return { text: 'Instalando… Brisel se cierra un momento y se vuelve a abrir.' };
    case 'latest':
      return { text: 'Tenés la última versión.', button: check };
    case 'error':
      return s.next
        ? { text: 'No se pudo actualizar. Revisá tu conexión y probá de nuevo.', button: { label: 'Reintentar', action: 'dialog' } }
        : { text: 'No se pudo buscar actualizaciones. Revisá tu conexión.', button: check };
    default:
      return { text: 'Cuando hay una versión nueva, Brisel te pregunta al abrirse si querés actualizar.', button: check };
  }
}
