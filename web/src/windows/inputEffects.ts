// What the main window does on the tray, global shortcuts, focus changes,
// key presses and capture requests.
import { listen, NATIVE_EVENTS, PAGE_EVENTS } from '../bridge/commands';
import { isDesktopHost } from '../bridge/host';
import { onFocusChanged } from '../bridge/native';
import { registerShortcuts, type Registration } from '../bridge/shortcuts';
import { now } from '../lib/clock';
import { addNote, flipSyncPause, go, setSettings, toast } from '../store/actions';
import { appStore } from '../store/appStore';
import type { AppState, Shortcuts } from '../store/types';
import { keyCombo, shortcutDisplay } from '../ui/shortcutText';
import { SHORTCUT_ROWS } from '../store/settings';
import { orderRunner } from '../views/orderRunner';
import { answerScreenRequests, openPalette } from '../popup/menus';
import { voiceControl } from '../store/voiceControl';
import { WINDOW_EVENTS } from '../ui/windowEvents';
import { startInviteLinks } from './inviteLinks';
import { overlayStore } from './overlay';
import { isPageDark } from '../ui/colorMode';
import { popupWindowOpen, startPopupActions } from '../popup/driver';
import { handleCapture, openQuickCapture } from './quickCapture';
import type { CaptureEntry } from '../views/quick/quickTypes';
import { watch } from '../store/watch';
import { isQuitKey } from './quitKey';

const set = (patch: Partial<AppState> | ((s: AppState) => Partial<AppState>)) => appStore.setState(patch);

export function quickCapture(): void {
  void openQuickCapture(isPageDark(), (open) => overlayStore.setState({ quick: open }));
}

export function fileCapture(entry: CaptureEntry | null): void {
  const run = orderRunner();
  handleCapture(entry, run ? (text) => void run(text, 'quick') : null);
}

function showExpanded(): void {
  set({ hidden: false, quiet: false, revealed: true, collapsed: false });
}

export function onTray(payload: unknown): void {
  switch (payload) {
    case 'toggle':
      set((s) => ({ hidden: !s.hidden, revealed: true }));
      break;
    case 'show':
      set({ hidden: false, quiet: false, revealed: true });
      break;
    case 'quick':
      quickCapture();
      break;
    case 'note':
      showExpanded();
      go('note:' + addNote());
      break;
    case 'pause':
      flipSyncPause();
      break;
    case 'settings':
      showExpanded();
      go('settings');
      break;
  }
}

// A global shortcut's key grab takes the keyboard focus from the panel just
// before the shortcut arrives, and in the top place losing the focus hides
// the panel. A toggle that comes this soon after such a hide finds the panel
// already hidden by its own key press, and leaves it so.
const GRAB_BLUR_MS = 400;
let hiddenByBlurAt = -Infinity;

export function toggleFromShortcut(): void {
  const s = appStore.getState();
  if (s.settings.place === 'top' && s.hidden && now() - hiddenByBlurAt < GRAB_BLUR_MS) {
    hiddenByBlurAt = -Infinity;
    return;
  }
  set({
    hidden: !s.hidden,
    quiet: false,
    ...(s.settings.mode === 'autohide' && s.hidden ? { revealed: true } : {}),
  });
}

/** The global shortcuts and what each does. */
function globalShortcuts(keys: Pick<Shortcuts, 'toggle' | 'quick' | 'voice'>): Record<string, () => void> {
  return {
    [keys.toggle]: toggleFromShortcut,
    [keys.quick]: quickCapture,
    [keys.voice]: () => voiceControl()?.start(),
  };
}

// Whether the shortcuts registered last are the stored ones; a recording
// that registers its own set first leaves the watcher nothing to redo.
let registered = '';
const keyOf = (keys: Pick<Shortcuts, 'toggle' | 'quick' | 'voice'>) => [keys.toggle, keys.quick, keys.voice].join('\n');

// What `registered` holds while a recording keeps the desktop from grabbing any key.
const SUSPENDED = 'suspended';

export function startShortcuts(): () => void {
  registered = '';
  return watch(
    (s) => {
      const keys = s.settings.shortcuts;
      return [s.loaded && s.stage === 'app', s.recording !== null, keys.toggle, keys.quick, keys.voice] as const;
    },
    ([active, recording, toggle, quick, voice]) => {
      if (!active) {
        registered = '';
        return;
      }
      // While a shortcut is recorded the desktop grabs none of Brisel's keys,
      // so the key pressed reaches the editor, Brisel's own ones included.
      if (recording) {
        if (registered !== SUSPENDED) void registerShortcuts({});
        registered = SUSPENDED;
        return;
      }
      if (registered === keyOf({ toggle, quick, voice })) return;
      registered = keyOf({ toggle, quick, voice });
      void register({ toggle, quick, voice }).then((failed) => {
        if (!failed.length) return;
        toast({
          title: 'No se pudo usar un atajo',
          body: failed.map((t) => shortcutDisplay(t)).join(', ') + ' ya lo usa otra app. Cambialo en Ajustes › Inicio y atajos.',
        });
      });
    },
  );
}

// What the shortcut editor says of the desktop: it asks the user to confirm
// each shortcut, it turned one down, or it lets no program set any.
export const SHORTCUT_NOTES = {
  confirm: 'Tu escritorio te va a pedir que confirmes los atajos; funcionan una vez que los aceptes.',
  none: 'Este escritorio no deja usar atajos globales. Abrí Brisel desde el ícono de la bandeja.',
  refused: (text: string) => 'Tu escritorio no aceptó el atajo ' + shortcutDisplay(text) + '. Elegí otro o aceptalo cuando te lo pida.',
};

// The last shortcut the desktop turned down since the current set was registered.
let turnedDown: string | null = null;

function refused(text: string): void {
  turnedDown = text;
  set({ shortcutNote: SHORTCUT_NOTES.refused(text) });
}

// Registers the global shortcuts of `keys`, then sets the editor's note (a
// refusal that came meanwhile stays); answers the texts another program holds.
async function register(keys: Pick<Shortcuts, 'toggle' | 'quick' | 'voice'>): Promise<string[]> {
  turnedDown = null;
  const done: Registration = await registerShortcuts(globalShortcuts(keys), refused);
  const note = done.none ? SHORTCUT_NOTES.none : turnedDown ? SHORTCUT_NOTES.refused(turnedDown) : done.confirm ? SHORTCUT_NOTES.confirm : null;
  set({ shortcutNote: note });
  return done.none ? [] : done.failed;
}

export const GLOBAL_KEYS: readonly string[] = ['toggle', 'quick', 'voice'];

function keepShortcut(key: keyof Shortcuts, combo: string): void {
  setSettings({ shortcuts: { ...appStore.getState().settings.shortcuts, [key]: combo } });
  toast('Nuevo atajo: ' + shortcutDisplay(combo));
}

/**
 * Stores a recorded global shortcut once the desktop let Brisel grab it.
 * When another program already holds the combination, the user is told and
 * the previous shortcuts are registered again, so none is ever lost.
 */
export async function grabShortcut(key: keyof Shortcuts, combo: string): Promise<boolean> {
  const before = appStore.getState().settings.shortcuts;
  const next = { ...before, [key]: combo };
  const failed = await register(next);
  if (failed.includes(combo)) {
    await register(before);
    registered = keyOf(before);
    toast({ title: 'No se pudo usar ' + shortcutDisplay(combo), body: 'Ya lo usa otra app. Sigue ' + shortcutDisplay(before[key]) + '.' });
    return false;
  }
  registered = keyOf(next);
  keepShortcut(key, combo);
  return true;
}

/** A recorded shortcut: a global one in the desktop host is grabbed first. */
export function storeShortcut(key: keyof Shortcuts, combo: string): void {
  if (isDesktopHost && GLOBAL_KEYS.includes(key) && appStore.getState().stage === 'app') void grabShortcut(key, combo);
  else keepShortcut(key, combo);
}

export function onFocus(focused: boolean): void {
  const s = appStore.getState();
  if (focused) {
    if (s.quiet) set({ quiet: false });
    return;
  }
  if (s.stage !== 'app' || popupWindowOpen()) return;
  if (s.settings.place === 'top') {
    if (s.modal == null && !s.quiet) {
      if (!s.hidden) hiddenByBlurAt = now();
      set({ hidden: true, pop: null, palette: null });
    }
    return;
  }
  const patch: Partial<AppState> = {};
  if (s.settings.autoCollapse) Object.assign(patch, { collapsed: true, view: null, pop: null });
  if (s.settings.mode === 'autohide' && s.modal == null) Object.assign(patch, { revealed: false, pop: null, palette: null });
  set(patch);
}

/** Why a recorded combination cannot be taken, or null when it can. */
function refusal(key: keyof Shortcuts, combo: string, e: KeyboardEvent): string | null {
  if (!e.ctrlKey && !e.metaKey && !e.altKey) return 'El atajo tiene que incluir Ctrl o Alt';
  if (isQuitKey(e)) return shortcutDisplay(combo) + ' cierra Brisel. Elegí otra combinación.';
  const shortcuts = appStore.getState().settings.shortcuts;
  const other = SHORTCUT_ROWS.find(([k]) => k !== key && shortcuts[k] === combo);
  return other ? shortcutDisplay(combo) + ' ya es el atajo de «' + other[1] + '». Elegí otra combinación.' : null;
}

export function onKey(e: KeyboardEvent): void {
  const s = appStore.getState();
  if (s.recording) {
    e.preventDefault();
    e.stopPropagation();
    if (e.key === 'Escape') return set({ recording: null });
    const key = s.recording as keyof Shortcuts;
    const combo = keyCombo(e);
    if (!combo) return;
    const refused = refusal(key, combo, e);
    if (refused) return void toast(refused);
    set({ recording: null });
    if (combo !== s.settings.shortcuts[key]) storeShortcut(key, combo);
    return;
  }
  if (e.key === 'Escape') {
    if (s.palette != null) return set({ palette: null });
    if (s.pop != null) return set({ pop: null });
    if (s.modal != null) return set({ modal: null });
    if (s.taskOpen != null) return set({ taskOpen: null });
    return;
  }
  if (s.stage !== 'app') return;
  const combo = keyCombo(e);
  if (!combo) return;
  if (combo === s.settings.shortcuts.search) {
    e.preventDefault();
    openPalette();
  } else if (combo === s.settings.shortcuts.collapse) {
    e.preventDefault();
    set({ collapsed: !s.collapsed });
  }
}

function onRecordingKey(e: KeyboardEvent): void {
  if (appStore.getState().recording) onKey(e);
}

/** Everything above, started once the main window mounts. Answers the stop function. */
export function startInput(): () => void {
  const offs: (() => void)[] = [];
  const later = (p: Promise<() => void>) => offs.push(() => void p.then((off) => off()));
  later(listen(NATIVE_EVENTS.tray, onTray));
  later(listen<CaptureEntry>(PAGE_EVENTS.quickCapture, fileCapture));
  later(onFocusChanged(onFocus));
  window.addEventListener('keydown', onKey);
  // While a shortcut is recorded the key goes to the recording before anything
  // else of the page (a field, the quit key) sees it.
  window.addEventListener('keydown', onRecordingKey, true);
  window.addEventListener(WINDOW_EVENTS.quick, quickCapture);
  offs.push(() => window.removeEventListener('keydown', onKey));
  offs.push(() => window.removeEventListener('keydown', onRecordingKey, true));
  offs.push(() => window.removeEventListener(WINDOW_EVENTS.quick, quickCapture));
  offs.push(startShortcuts(), startInviteLinks(), startPopupActions(), answerScreenRequests());
  return () => offs.forEach((off) => off());
}
