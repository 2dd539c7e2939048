// The one-line summary of each settings page on the home.
import { isMac } from '../../bridge/host';
import { connectedProviders } from '../../ai/connections';
import { isQuietNow } from '../../notify/quietSchedule';
import type { AppState } from '../../store/types';
import { shortcutDisplay } from '../../ui/shortcutText';
import type { PageKey } from './pages';

/** What the updater has told about versions; the current one is known before it reports. */
export interface VersionInfo {
  current: string;
  next: string | null;
}

export const BUILT_VERSION = '0.1.12';

const SIDES = { left: 'Izquierda', right: 'Derecha' } as const;
const MODES = { floating: 'Flotante', docked: 'Anclado', autohide: 'Auto-ocultar' } as const;
const THEMES = { system: 'Tema del sistema', dark: 'Oscuro', light: 'Claro' } as const;

function panelSummary(s: AppState['settings'], mac: boolean): string {
  if (s.place === 'top') {
    const island =
      s.islandMode === 'auto' ? 'isla escondida' : s.islandMode === 'desktop' && !mac ? 'isla en el escritorio' : 'isla siempre encima';
    return 'Arriba · ' + island;
  }
  return `${SIDES[s.side]} · ${MODES[s.mode]} · ${s.width} px`;
}

const NOTIF_KEYS = ['rem', 'meet', 'digest', 'week', 'sound'] as const;

export function pageSummary(key: PageKey, state: AppState, version: VersionInfo, now: number, mac: boolean = isMac): string {
  const s = state.settings;
  switch (key) {
    case 'panel':
      return panelSummary(s, mac);
    case 'look':
      return THEMES[s.theme] + ' · ' + (s.reduceTransparency ? 'Sin transparencia' : `Vidrio ${Math.round(s.glass * 100)} %`);
    case 'startup':
      return (s.autostart ? 'Se abre al iniciar' : 'Inicio manual') + ' · ' + shortcutDisplay(s.shortcuts.toggle, mac);
    case 'ai': {
      const n = connectedProviders().length;
      const ai = n === 0 ? 'Sin IA conectada' : `${n} IA ${n === 1 ? 'conectada' : 'conectadas'}`;
      return ai + ' · voz con ' + shortcutDisplay(s.shortcuts.voice, mac);
    }
    case 'account':
      return state.account?.email || state.account?.name || 'Sin cuenta';
    case 'clouds':
      return state.localOnly ? 'Solo en este equipo' : 'Google Drive · archivos por enlace';
    case 'notif': {
      if (isQuietNow(state, now)) return 'No molestar ahora';
      const on = NOTIF_KEYS.filter((k) => s.notif[k]).length;
      return `${on} de ${NOTIF_KEYS.length} activados`;
    }
    case 'history':
      return state.notifs.length ? `${state.notifs.length} en los últimos 90 días` : 'Todavía no hay nada';
    case 'data':
      return 'Exportar, importar y papelera';
    case 'about':
      return version.next ? `Versión ${version.next} disponible` : `Versión ${version.current}`;
  }
}
