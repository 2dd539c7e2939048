// The contract between the page and the program: every native command with
// its arguments and answer, every event either side sends, and the windows.
// `contract.json` holds the same names for the tests of both sides; page code
// reaches the program only through `call`, `emit` and `listen` below.
import { invoke, isDesktopHost, listen as hostListen, type Unlisten } from './host';
import type { InstalledApp } from './apps';
import type { HitRect, MonitorEntry, PanelLayout, PickedFile, PopupReq, VisiblePart } from './native';
import type { ExchangeArgs, OAuthCallback, Tokens } from './oauth';
import type { Move, OrganizePlan } from './organize';
import type { ShortcutEvent } from './shortcuts';
import type { StoreHandle } from './storeFile';
import type { DownloadEvent, FoundUpdate } from './updater';
import type { AudioOutput, Recognition, SettingsTarget, SpeechStatus, VoicesProgress, VoicesStatus, VoskProgress, VoskStatus } from './voice';

/** A native command: its name, and (as types only) what it takes and answers. */
export interface Command<Args, Answer> {
  readonly name: string;
  /** Never set: carries the types. */
  readonly types?: (args: Args) => Answer;
}

/** The arguments of `call`: none for `void`, optional where `undefined` is allowed. */
export type ArgList<Args> = [Args] extends [void] ? [] : undefined extends Args ? [args?: Args] : [args: Args];

const command = <Args = void, Answer = null>(name: string): Command<Args, Answer> => ({ name });

/** A request to a language model as the AI commands decode it (`provider`, `model`, `base_url`, ...). */
type AiRequest = { req: Record<string, unknown> };
type Rid = { rid: number };
type Shortcuts = { shortcuts: string[] };

/** Every command the program serves, whether or not the page calls it yet. */
export const COMMANDS = {
  // Language models; the keys stay native.
  aiModels: command<{ provider: string; baseUrl: string | null }, string[]>('ai_models'),
  aiConnect: command<{ provider: string; key: string; baseUrl: string | null }, string[]>('ai_connect'),
  aiDisconnect: command<{ provider: string }>('ai_disconnect'),
  aiWarm: command<{ provider: string; baseUrl: string | null }>('ai_warm'),
  aiComplete: command<AiRequest, string>('ai_complete'),
  aiTranscribe: command<AiRequest, string>('ai_transcribe'),

  // Google sign-in.
  oauthListen: command<{ state: string }, number>('oauth_listen'),
  oauthExchange: command<ExchangeArgs, Tokens>('oauth_exchange'),
  oauthConfirm: command<{ keep: boolean }>('oauth_confirm'),
  oauthRefresh: command<{ clientId: string; clientSecret: string }, Tokens>('oauth_refresh'),
  oauthHasSession: command<void, boolean>('oauth_has_session'),
  oauthSignout: command('oauth_signout'),

  // Sound: the offline recogniser, the neural voices, the system's voice and recogniser.
  voskStatus: command<void, VoskStatus>('vosk_status'),
  voskInstall: command('vosk_install'),
  voskPreload: command('vosk_preload'),
  voskRecognize: command<{ wav: string; grammar: string }, Recognition>('vosk_recognize'),
  voicesStatus: command<void, VoicesStatus>('voices_status'),
  voicesInstall: command<{ id: string }>('voices_install'),
  voicesRemove: command<{ id: string }>('voices_remove'),
  voicesPreload: command<{ id: string }>('voices_preload'),
  /** Answers the WAV file as raw bytes. */
  voicesSpeak: command<{ id: string; text: string; speaker: number; speed: number }, unknown>('voices_speak'),
  tts: command<{ text: string; device: string | null }>('tts'),
  speechListen: command<void, string>('speech_listen'),
  speechCancel: command('speech_cancel'),
  speechStatus: command<void, SpeechStatus>('speech_status'),
  audioOutputs: command<void, AudioOutput[]>('audio_outputs'),
  openSystemSettings: command<{ target: SettingsTarget }>('open_system_settings'),

  // Windows.
  listMonitors: command<void, MonitorEntry[]>('list_monitors'),
  setPanelLayout: command<{ layout: PanelLayout }>('set_panel_layout'),
  setPanelOnTop: command<{ on: boolean }>('set_panel_on_top'),
  setPanelVisible: command<{ visible: boolean; focus: boolean }>('set_panel_visible'),
  setCenteredWindow: command<{ width: number; height: number }>('set_centered_window'),
  setGlass: command<{ dark: boolean; reduce: boolean }>('set_glass'),
  showQuickWindow: command('show_quick_window'),
  hideQuickWindow: command('hide_quick_window'),
  showPopup: command<{ req: PopupReq }>('show_popup'),
  resizePopup: command<{ width: number; height: number }>('resize_popup'),
  hidePopup: command('hide_popup'),
  showToasts: command<{ width: number; height: number; pad: number; side: string }>('show_toasts'),
  hideToasts: command('hide_toasts'),
  showIsland: command<{ width: number; height: number; monitor: number; front: boolean }>('show_island'),
  hideIsland: command('hide_island'),
  islandHitAreas: command<{ rects: HitRect[] }>('island_hit_areas'),
  islandWatchEdge: command<{ monitor: number | null }>('island_watch_edge'),
  setVisibleParts: command<{ parts: VisiblePart[] }>('set_visible_parts'),

  // The desktop: applications, the tidy-up, files.
  listApps: command<void, InstalledApp[]>('list_apps'),
  openApp: command<{ id: string }>('open_app'),
  organizePreview: command<void, OrganizePlan>('organize_preview'),
  organizeApply: command<{ moves: readonly Move[] }, number>('organize_apply'),
  organizeUndo: command<void, number>('organize_undo'),
  saveDownload: command<{ name: string; text: string }, string>('save_download'),
  pickImportFile: command<{ title: string; maxBytes: number }, PickedFile | null>('pick_import_file'),

  // The program.
  takeDeepLink: command<void, string | null>('take_deep_link'),
  /** `unsaved` names why the last changes could not be saved. */
  quitApp: command<{ unsaved: string } | undefined>('quit_app'),

  // The shell's plug-ins.
  appVersion: command<void, string>('plugin:app|version'),
  autostartDisable: command('plugin:autostart|disable'),
  autostartEnable: command('plugin:autostart|enable'),
  autostartIsEnabled: command<void, boolean>('plugin:autostart|is_enabled'),
  /** Sends an event to every window of the page. */
  eventEmit: command<{ event: string; payload: unknown }>('plugin:event|emit'),
  shortcutIsRegistered: command<{ shortcut: string }, boolean>('plugin:global-shortcut|is_registered'),
  // Answers "confirm" when the desktop asks the user first.
  shortcutRegister: command<Shortcuts, 'confirm' | null>('plugin:global-shortcut|register'),
  shortcutUnregister: command<Shortcuts>('plugin:global-shortcut|unregister'),
  shortcutUnregisterAll: command('plugin:global-shortcut|unregister_all'),
  openUrl: command<{ url: string }>('plugin:opener|open_url'),
  processRestart: command('plugin:process|restart'),
  storeGet: command<Rid & { key: string }, { exists: boolean; value: unknown }>('plugin:store|get'),
  storeLoad: command<{ path: string }, StoreHandle>('plugin:store|load'),
  storeSave: command<Rid>('plugin:store|save'),
  storeSet: command<Rid & { key: string; value: unknown }>('plugin:store|set'),
  updaterCheck: command<{ timeout: number }, FoundUpdate | null>('plugin:updater|check'),
  updaterDownload: command('plugin:updater|download'),
  updaterDownloadAndInstall: command('plugin:updater|download_and_install'),
  updaterInstall: command('plugin:updater|install'),
} as const;

export type Commands = typeof COMMANDS;

/** Runs a native command; outside the desktop host it rejects with a text naming it. */
export function call<Args, Answer>(command: Command<Args, Answer>, ...args: ArgList<Args>): Promise<Answer> {
  return invoke<Answer>(command.name, args[0] as Record<string, unknown> | undefined);
}

/** The events the program sends to every window. */
export const NATIVE_EVENTS = {
  tray: 'tray',
  deepLink: 'deep-link',
  islandNear: 'island-near',
  islandLeave: 'island-leave',
  displaysChanged: 'displays-changed',
  popupClosed: 'popup-closed',
  oauthCallback: 'oauth-callback',
  voskProgress: 'vosk-progress',
  voicesProgress: 'voices-progress',
  /** Asks the main page to save what it has not saved yet and quit again. */
  quitting: 'quitting',
  shellComposited: 'shell:composited',
  shellFocus: 'shell:focus',
  shellShortcut: 'shell:shortcut',
  updaterProgress: 'updater:progress',
} as const;

export type NativeEvent = (typeof NATIVE_EVENTS)[keyof typeof NATIVE_EVENTS];

/** What each event of the program carries. */
export interface NativePayloads {
  /** The tray menu entry chosen. */
  [NATIVE_EVENTS.tray]: string;
  [NATIVE_EVENTS.deepLink]: string;
  [NATIVE_EVENTS.islandNear]: boolean;
  [NATIVE_EVENTS.islandLeave]: null;
  [NATIVE_EVENTS.displaysChanged]: null;
  [NATIVE_EVENTS.popupClosed]: null;
  [NATIVE_EVENTS.oauthCallback]: OAuthCallback;
  [NATIVE_EVENTS.voskProgress]: VoskProgress;
  [NATIVE_EVENTS.voicesProgress]: VoicesProgress;
  [NATIVE_EVENTS.quitting]: null;
  [NATIVE_EVENTS.shellComposited]: { composited: boolean };
  /** Whether this window has the focus. */
  [NATIVE_EVENTS.shellFocus]: boolean;
  [NATIVE_EVENTS.shellShortcut]: ShortcutEvent;
  [NATIVE_EVENTS.updaterProgress]: DownloadEvent;
}

/** The events the windows of the page send each other. */
export const PAGE_EVENTS = {
  islandUpdate: 'island-update',
  islandReady: 'island-ready',
  islandOpen: 'island-open',
  bubbleClose: 'bubble-close',
  toastsUpdate: 'toasts-update',
  toastsReady: 'toasts-ready',
  toastAction: 'toast-action',
  toastDismiss: 'toast-dismiss',
  popupOpen: 'popup-open',
  popupAction: 'popup-action',
  updateChoice: 'update-choice',
  updateProgress: 'update-progress',
  quickOpen: 'quick-open',
  quickCapture: 'quick-capture',
} as const;

export type PageEvent = (typeof PAGE_EVENTS)[keyof typeof PAGE_EVENTS];

/** The windows of the program; each loads the page with its label in `w`. */
export const WINDOWS = ['main', 'quick', 'popup', 'island', 'toasts'] as const;

export type WindowName = (typeof WINDOWS)[number];

/**
 * Sends an event to every window of the page. Besides the page's own events,
 * the island window tells the main one when the pointer leaves it, as the
 * program does when it watches the edge.
 */
export async function emit(event: PageEvent | typeof NATIVE_EVENTS.islandLeave, payload?: unknown): Promise<void> {
  if (!isDesktopHost) return;
  await call(COMMANDS.eventEmit, { event, payload: payload ?? null });
}

/** Calls `handler` with each payload of the event; outside the desktop host it never fires. */
export function listen<E extends NativeEvent>(event: E, handler: (payload: NativePayloads[E]) => void): Promise<Unlisten>;
export function listen<T = unknown>(event: PageEvent, handler: (payload: T) => void): Promise<Unlisten>;
export function listen(event: string, handler: (payload: never) => void): Promise<Unlisten> {
  return hostListen(event, handler);
}
