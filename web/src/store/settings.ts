import { hostPlatform } from '../bridge/host';
import type { FocusState, Settings, Shortcuts } from './types';

/** Each shortcut and what it does, in the order the settings show them. */
export const SHORTCUT_ROWS: readonly (readonly [keyof Shortcuts, string])[] = [
  ['toggle', 'Mostrar u ocultar Brisel'],
  ['quick', 'Captura rápida'],
  ['search', 'Buscar'],
  ['collapse', 'Comprimir o expandir'],
  ['voice', 'Hablarle a Brisel'],
];

/**
 * Ubuntu, GNOME, XFCE, Cinnamon and MATE open a terminal with Ctrl+Alt+T, so
 * on Linux showing and hiding Brisel takes Ctrl+Alt+B, which none of them
 * binds. A shortcut the user saved is loaded over these defaults and stays.
 */
export function defaultShortcuts(platform: string = hostPlatform): Shortcuts {
  const toggle = platform === 'linux' ? 'Ctrl+Alt+B' : 'Ctrl+Alt+T';
  return { toggle, quick: 'Ctrl+Alt+N', search: 'Ctrl+K', collapse: 'Ctrl+\\', voice: 'Ctrl+Alt+V' };
}

export function defaultSettings(): Settings {
  return {
    monitor: 0,
    side: 'right',
    place: 'side',
    islandMode: 'always',
    islandHover: true,
    mode: 'floating',
    width: 288,
    autoCollapse: false,
    onTop: true,
    theme: 'system',
    glass: 0.55,
    toneDark: 50,
    toneLight: 50,
    reduceTransparency: false,
    mascotAnim: true,
    textSize: 'm',
    density: 'comfy',
    autostart: true,
    startCollapsed: false,
    shortcuts: defaultShortcuts(),
    notif: { rem: true, meet: true, digest: true, week: true, sound: true },
    quiet: { on: false, from: '23:00', to: '08:00', days: [0, 1, 2, 3, 4, 5, 6], focus: false },
    ai: { conns: {}, commands: true, spread: true, usage: {} },
    voice: { reply: true, input: '', output: '', engine: 'auto' },
  };
}

/** The settings groups that load as their defaults overlaid with the saved group. */
export const SETTINGS_GROUPS = ['shortcuts', 'notif', 'quiet', 'ai', 'voice'] as const;

export function idleFocus(): FocusState {
  return { phase: 'idle', endAt: 0, left: null, len: 25, brk: 5, longBrk: 15, block: 1, taskId: null };
}
