// Typed wrappers of the window and application commands, the URL opener and
// start at login. Outside the desktop host each does nothing unless noted.
import { invoke, isDesktopHost, listen, type Unlisten } from './host';

export interface MonitorEntry {
  index: number;
  name: string;
  width: number;
  height: number;
  primary: boolean;
}

export interface PanelLayout {
  monitor: number;
  side: string;
  mode: string;
  width: number;
  reserve: number;
  strip: boolean;
  /** Only for the top sheet; the shell takes 560 when it is absent. */
  height?: number | null;
}

/** A byte buffer as the commands take it (`audio`, `wav`): one Base64 text. */
export function bytesArg(bytes: Uint8Array): string {
  let binary = '';
  for (let i = 0; i < bytes.length; i += 0x8000) binary += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
  return btoa(binary);
}

function hostOnly(command: string, args?: Record<string, unknown>): Promise<void> {
  if (!isDesktopHost) return Promise.resolve();
  return invoke<unknown>(command, args).then(() => undefined);
}

/** Never fails: a failed command gives an empty list. */
export async function listMonitors(): Promise<MonitorEntry[]> {
  if (!isDesktopHost) {
    return [{ index: 0, name: 'Pantalla', width: screen.width, height: screen.height, primary: true }];
  }
  try {
    const list = await invoke<MonitorEntry[]>('list_monitors');
    return Array.isArray(list) ? list : [];
  } catch {
    return [];
  }
}

export const setPanelLayout = (layout: PanelLayout) => hostOnly('set_panel_layout', { layout });
export const setCenteredWindow = (width: number, height: number) => hostOnly('set_centered_window', { width, height });
export const setGlass = (dark: boolean, reduce: boolean) => hostOnly('set_glass', { dark, reduce }).catch(() => {});
export const setAlwaysOnTop = (on: boolean) => hostOnly('set_panel_on_top', { on });
export const showMain = (focus = true) => hostOnly('set_panel_visible', { visible: true, focus });
export const hideMain = () => hostOnly('set_panel_visible', { visible: false, focus: false });
export const openQuickWindow = () => hostOnly('show_quick_window');
export const hideQuickWindow = () => hostOnly('hide_quick_window');
/** Places the toasts window beside the panel: sizes in logical pixels, margin included. */
export const showToasts = (width: number, height: number, pad: number, side: string) => hostOnly('show_toasts', { width, height, pad, side });
export const hideToasts = () => hostOnly('hide_toasts');
/** Ends the program; `unsaved` names why the last changes could not be saved. */
export const quitApp = (options?: { unsaved: string }) => hostOnly('quit_app', options);

/** Calls `handler` with true or false when this window gains or loses focus. */
export async function onFocusChanged(handler: (focused: boolean) => void): Promise<Unlisten> {
  if (isDesktopHost) return listen<boolean>('shell:focus', (focused) => handler(focused === true));
  const onFocus = () => handler(true);
  const onBlur = () => handler(false);
  window.addEventListener('focus', onFocus);
  window.addEventListener('blur', onBlur);
  return () => {
    window.removeEventListener('focus', onFocus);
    window.removeEventListener('blur', onBlur);
  };
}

const EXTERNAL = /^(https?:\/\/|mailto:|tel:)/i;

/** Opens a web, mail or telephone link in the system's handler; any other text is ignored. */
export async function openExternal(url: string): Promise<void> {
  const text = typeof url === 'string' ? url.trim() : '';
  const scheme = EXTERNAL.exec(text)?.[1];
  if (!scheme) return;
  // The opener's scope compares the scheme case-sensitively.
  const target = scheme.toLowerCase() + text.slice(scheme.length);
  if (isDesktopHost) {
    await invoke('plugin:opener|open_url', { url: target });
    return;
  }
  window.open(target, '_blank', 'noopener,noreferrer');
}

export async function setAutostart(on: boolean): Promise<void> {
  if (!isDesktopHost) return;
  const enabled = await invoke<boolean>('plugin:autostart|is_enabled');
  if (on && !enabled) await invoke('plugin:autostart|enable');
  else if (!on && enabled) await invoke('plugin:autostart|disable');
}

/** What `show_popup` places: the window's whole size, its margin, and for menus the button that opened it. */
export interface PopupReq {
  kind: string;
  width: number;
  height: number;
  pad: number;
  anchor: [number, number, number, number] | null;
  side: string;
}

export const showPopup = (req: PopupReq) => hostOnly('show_popup', { req });
export const resizePopup = (width: number, height: number) => hostOnly('resize_popup', { width, height });
export const hidePopup = () => hostOnly('hide_popup');

/** One interactive rectangle of the island: [left, top, width, height] in its logical pixels. */
export type HitRect = [number, number, number, number];
/** Sizes and places the island at the top centre of a monitor and shows it. */
export const showIsland = (width: number, height: number, monitor: number, front: boolean) => hostOnly('show_island', { width, height, monitor, front });
export const hideIsland = () => hostOnly('hide_island');
/** The island lets clicks through everywhere outside these rectangles. */
export const islandHitAreas = (rects: HitRect[]) => hostOnly('island_hit_areas', { rects });
/** Watches the top edge of a monitor for the pointer; null stops watching. */
export const islandWatchEdge = (monitor: number | null) => hostOnly('island_watch_edge', { monitor });

/** Saves the text in the download folder; answers the file name it got (numbered when the name was taken). */
export const saveDownload = (name: string, text: string) => invoke<string>('save_download', { name, text });

export interface PickedFile {
  name: string;
  size: number;
  /** Null when the file is larger than the limit asked for (it is then not read). */
  text: string | null;
}

/** Opens the file chooser for JSON files; null when the user picks none. */
export const pickFile = (title: string, maxBytes: number) => invoke<PickedFile | null>('pick_import_file', { title, maxBytes });
