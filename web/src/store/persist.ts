// Loading the saved state at start and saving it 300 ms after the last change.
import { listen, NATIVE_EVENTS } from '../bridge/commands';
import { isDesktopHost } from '../bridge/host';
import { quitApp } from '../bridge/native';
import { storeRead, storeSet, type StoreRead } from '../bridge/storeFile';
import { emptyData, isPlainObject, recordsOnly, toRecordMap } from '../model/data';
import { localDate } from '../model/dates';
import { COLLECTIONS, type AppData } from '../model/types';
import { appStore } from './appStore';
import { buildSavedState, pruneNotifs, savedPartChanged } from './savedState';
import { defaultSettings, idleFocus, SETTINGS_GROUPS } from './settings';
import { dismissToast, toast } from './toasts';
import type { Account, AppState, SavedState, Settings, Stage } from './types';

const SAVE_DELAY_MS = 300;
// How soon a failed save is tried again.
const RETRY_MS = 5000;
const STAGES: readonly Stage[] = ['welcome', 'auth', 'setup', 'app'];

// Set when the saved state could not be read at all: writing the defaults
// over it would lose it, so nothing of this session is saved.
let savingBlocked = false;

export interface LoadOptions {
  read?: (key: string) => Promise<StoreRead>;
  inHost?: boolean;
  /** Whether a Google session survives; the Google code answers it (the store sits below it). */
  hasGoogleSession?: () => Promise<boolean>;
}

const noGoogleSession = () => Promise.resolve(false);

function object(value: unknown): Record<string, unknown> {
  return isPlainObject(value) ? value : {};
}

function loadData(value: unknown): AppData {
  const saved = object(value);
  const data = emptyData() as unknown as Record<string, unknown>;
  // Collections added by a later version are carried along untouched.
  for (const key of Object.keys(saved)) if (key !== '__proto__') data[key] = saved[key];
  for (const name of COLLECTIONS) data[name] = recordsOnly(data[name]);
  return data as unknown as AppData;
}

function loadSettings(value: unknown): Settings {
  const saved = object(value);
  const defaults = defaultSettings();
  const settings = { ...defaults, ...saved } as Settings;
  for (const group of SETTINGS_GROUPS) {
    (settings as unknown as Record<string, unknown>)[group] = { ...defaults[group], ...object(saved[group]) };
  }
  return settings;
}

/** The state to apply for a saved value (anything unusable counts as not stored). */
export async function stateFromSaved(
  value: unknown,
  inHost: boolean,
  hasGoogleSession: () => Promise<boolean>,
): Promise<Partial<AppState>> {
  const saved = object(value);
  let stage: Stage = STAGES.includes(saved.stage as Stage) ? (saved.stage as Stage) : 'welcome';
  if (stage === 'auth') stage = 'welcome';
  let account = isPlainObject(saved.account) ? (saved.account as unknown as Account) : null;
  const localOnly = saved.localOnly === true;
  if (stage !== 'welcome' && !localOnly && inHost && !(await hasGoogleSession())) {
    stage = 'welcome';
    account = null;
  }
  const settings = loadSettings(saved.settings);
  return {
    stage,
    account,
    data: loadData(saved.data),
    settings,
    localOnly,
    collapsed: settings.startCollapsed ? true : saved.collapsed === true,
    listMode: toRecordMap(saved.listMode),
    cal: { mode: typeof saved.calMode === 'string' ? saved.calMode : 'week', day: localDate() },
    focus: { ...idleFocus(), ...object(saved.focus) },
    timers: Array.isArray(saved.timers) ? saved.timers : [],
    focusLog: toRecordMap(saved.focusLog),
    reminders: toRecordMap(saved.reminders),
    reminded: toRecordMap(saved.reminded),
    notifs: pruneNotifs(Array.isArray(saved.notifs) ? saved.notifs : []),
    hidden: stage === 'app' && settings.place === 'top',
    sync: localOnly ? 'local' : 'ok',
    view: stage === 'app' && !settings.startCollapsed ? 'today' : null,
    loaded: true,
  };
}

/** Reads "state" from the store file into the store; run once by the main window. */
export async function loadSavedState(options: LoadOptions = {}): Promise<void> {
  const read = options.read ?? storeRead;
  savingBlocked = false;
  let got: StoreRead;
  try {
    got = await read('state');
  } catch (error) {
    savingBlocked = true;
    appStore.setState({ loaded: true });
    toast({
      key: 'store-unreadable',
      title: 'No se pudieron leer tus datos guardados',
      body: `${String(error).replace(/\.$/, '')}. Los cambios de esta sesión no se van a guardar.`,
      ms: 0,
    });
    return;
  }
  appStore.setState(
    await stateFromSaved(got.value, options.inHost ?? isDesktopHost, options.hasGoogleSession ?? noGoogleSession),
  );
  if (got.movedAside) {
    toast({
      key: 'store-unreadable',
      title: 'No se pudieron leer tus datos guardados',
      body: `El archivo anterior quedó guardado aparte como "${got.movedAside}". Empezamos de cero.`,
      ms: 0,
    });
  }
}

// Writes what the running autosave has not written yet; nothing when idle.
// Answers why the last write failed, or null when what is saved is current.
let flushPending: () => Promise<string | null> = async () => null;

// Edits held in views (a note body waiting for its own pause) that must reach
// the store before a flush writes it.
const beforeFlush = new Set<() => void>();

/** Runs `hand` before every flush; answers the remover. */
export function onBeforeSave(hand: () => void): () => void {
  beforeFlush.add(hand);
  return () => beforeFlush.delete(hand);
}

/** Brings the edits that views still hold into the store. */
export function flushEdits(): void {
  for (const hand of [...beforeFlush]) hand();
}

/**
 * Writes at once a save that is still waiting for its 300 ms, and waits for the
 * write. Answers the reason when the changes could not be saved, else null.
 */
export function flushSave(): Promise<string | null> {
  flushEdits();
  return flushPending();
}

function reasonOf(error: unknown): string {
  const text = error instanceof Error ? error.message : String(error);
  return text.replace(/\.$/, '') || 'Error desconocido';
}

/**
 * Saves the state 300 ms after the last change of a saved key; changes of
 * anything else write nothing. A failed write is told to the user once and
 * tried again every RETRY_MS until one succeeds. Answers the stop function.
 */
export function startAutosave(write: (state: SavedState) => Promise<void> = (state) => storeSet({ state })): () => void {
  let timer: ReturnType<typeof setTimeout> | null = null;
  // Writes go one after the other, so a flush waits for a write under way.
  let writing: Promise<void> = Promise.resolve();
  // Why the last write failed, and the toast that says so, while writes fail.
  let failure: string | null = null;
  let failureToast: string | null = null;
  let stopped = false;
  const schedule = (ms: number) => {
    if (timer !== null) clearTimeout(timer);
    timer = setTimeout(() => {
      timer = null;
      void writeNow();
    }, ms);
  };
  const writeNow = (): Promise<void> => {
    writing = writing.then(() =>
      write(buildSavedState(appStore.getState())).then(
        () => {
          failure = null;
          if (failureToast !== null) dismissToast(failureToast);
          failureToast = null;
        },
        (error: unknown) => {
          failure = reasonOf(error);
          if (failureToast === null) {
            failureToast = toast({
              key: 'store-save-failed',
              title: 'No se pudieron guardar tus cambios',
              body: `${failure}. Lo vamos a seguir intentando.`,
              ms: 0,
            });
          }
          if (!stopped && timer === null) schedule(RETRY_MS);
        },
      ),
    );
    return writing;
  };
  const stop = appStore.subscribe((state, prev) => {
    if (savingBlocked || !state.loaded || !prev.loaded || !savedPartChanged(state, prev)) return;
    schedule(SAVE_DELAY_MS);
  });
  const flush = async (): Promise<string | null> => {
    if (timer !== null) {
      clearTimeout(timer);
      timer = null;
      void writeNow();
    }
    await writing;
    return failure;
  };
  flushPending = flush;
  return () => {
    stopped = true;
    stop();
    if (timer !== null) clearTimeout(timer);
    if (flushPending === flush) flushPending = async () => null;
  };
}

/**
 * The main window's start: load the saved state, then keep it saved. When the
 * program quits, the waiting save is written before the page lets it go.
 */
export async function startPersistence(hasGoogleSession: () => Promise<boolean>): Promise<void> {
  // A save that keeps failing is named to the program, which then does not end as a success.
  if (isDesktopHost)
    void listen(NATIVE_EVENTS.quitting, () =>
      void flushSave().then((unsaved) => quitApp(unsaved === null ? undefined : { unsaved }).catch(() => {})),
    );
  await loadSavedState({ hasGoogleSession });
  performance.mark('brisel:state');
  startAutosave();
}
