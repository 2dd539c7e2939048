// Typed wrappers of the window and application commands, the URL opener and
// start at login. Outside the desktop host each does nothing unless noted.
import { call, COMMANDS, listen, NATIVE_EVENTS, type ArgList, type Command } from './commands';
import { isDesktopHost, type Unlisten } from './host';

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

function hostOnly<Args>(command: Command<Args, unknown>, ...args: ArgList<Args>): Promise<void> {
  if (!isDesktopHost) return Promise.resolve();
  return call(command, ...args).then(() => undefined);
}

/** Never fails: a failed command gives an empty list. */
export async function listMonitors(): Promise<MonitorEntry[]> {
  if (!isDesktopHost) {
    return [{ index: 0, name: 'Pantalla', width: screen.width, height: screen.height, primary: true }];
  }
  try {
    const list = await call(COMMANDS.listMonitors);
    return Array.isArray(list) ? list : [];
  } catch {
    return [];
  }
}

export const setPanelLayout = (layout: PanelLayout) => hostOnly(COMMANDS.setPanelLayout, { layout });
export const setCenteredWindow = (width: number, height: number) => hostOnly(COMMANDS.setCenteredWindow, { width, height });
export const setGlass = (dark: boolean, reduce: boolean) => hostOnly(COMMANDS.setGlass, { dark, reduce }).catch(() => {});
export const setAlwaysOnTop = (on: boolean) => hostOnly(COMMANDS.setPanelOnTop, { on });
export const showMain = (focus = true) => hostOnly(COMMANDS.setPanelVisible, { visible: true, focus });
export const hideMain = () => hostOnly(COMMANDS.setPanelVisible, { visible: false, focus: false });
export const openQuickWindow = () => hostOnly(COMMANDS.showQuickWindow);
export const hideQuickWindow = () => hostOnly(COMMANDS.hideQuickWindow);
/** Places the toasts window beside the panel: sizes in logical pixels, margin included. */
export const showToasts = (width: number, height: number, pad: number, side: string) => hostOnly(COMMANDS.showToasts, { width, height, pad, side });
export const hideToasts = () => hostOnly(COMMANDS.hideToasts);
/** Ends the program; `unsaved` names why the last changes could not be saved. */
export const quitApp = (options?: { unsaved: string }) => hostOnly(COMMANDS.quitApp, options);

/** Calls `handler` with true or false when this window gains or loses focus. */
export async function onFocusChanged(handler: (focused: boolean) => void): Promise<Unlisten> {
  if (isDesktopHost) return listen(NATIVE_EVENTS.shellFocus, (focused) => handler(focused === true));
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
    await call(COMMANDS.openUrl, { url: target });
    return;
  }
  window.open(target, '_blank', 'noopener,noreferrer');
}

export async function setAutostart(on: boolean): Promise<void> {
  if (!isDesktopHost) return;
  const enabled = await call(COMMANDS.autostartIsEnabled);
  if (on && !enabled) await call(COMMANDS.autostartEnable);
  else if (!on && enabled) await call(COMMANDS.autostartDisable);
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

export const showPopup = (req: PopupReq) => hostOnly(COMMANDS.showPopup, { req });
export const resizePopup = (width: number, height: number) => hostOnly(COMMANDS.resizePopup, { width, height });
export const hidePopup = () => hostOnly(COMMANDS.hidePopup);

/** One interactive rectangle of the island: [left, top, width, height] in its logical pixels. */
export type HitRect = [number, number, number, number];
/** Sizes and places the island at the top centre of a monitor and shows it. */
export const showIsland = (width: number, height: number, monitor: number, front: boolean) => hostOnly(COMMANDS.showIsland, { width, height, monitor, front });
export const hideIsland = () => hostOnly(COMMANDS.hideIsland);
/** The island lets clicks through everywhere outside these rectangles. */
export const islandHitAreas = (rects: HitRect[]) => hostOnly(COMMANDS.islandHitAreas, { rects });
/** Watches the top edge of a monitor for the pointer; null stops watching. */
export const islandWatchEdge = (monitor: number | null) => hostOnly(COMMANDS.islandWatchEdge, { monitor });

/** A part of a window that shows something: [left, top, width, height, corner radius] in its logical pixels. */
export type VisiblePart = [number, number, number, number, number];
/** The parts of the calling window that show something; none stands for the whole window. */
export const setVisibleParts = (parts: VisiblePart[]) => hostOnly(COMMANDS.setVisibleParts, { parts });

/** Takes the waiting link of the program's own scheme, if any (null when none waits). */
export const takeDeepLink = () => call(COMMANDS.takeDeepLink);

/** Saves the text in the download folder; answers the file name it got (numbered when the name was taken). */
export const saveDownload = (name: string, text: string) => call(COMMANDS.saveDownload, { name, text });

export interface PickedFile {
  name: string;
  size: number;
  /** Null when the file is larger than the limit asked for (it is then not read). */
  text: string | null;
}

/** Opens the file chooser for JSON files; null when the user picks none. */
export const pickFile = (title: string, maxBytes: number) => call(COMMANDS.pickImportFile, { title, maxBytes });
