// The main window's application state. Every window creates it with the
// defaults; only `main` loads, changes and saves it.
import { emptyData } from '../model/data';
import { localDate } from '../model/dates';
import { createStore } from './createStore';
import { defaultSettings, idleFocus } from './settings';
import type { AppState } from './types';

export function initialState(): AppState {
  return {
    loaded: false,
    stage: 'welcome',
    authPhase: 'idle',
    authError: null,
    setupStep: 0,
    returning: false,
    remoteFound: null,
    account: null,
    localOnly: false,
    data: emptyData(),
    dirtyAt: 0,
    settings: defaultSettings(),
    suggest: {
      tareas: true,
      recordatorios: true,
      reuniones: true,
      rutinas: true,
      alimentacion: false,
      trabajos: false,
      cobros: true,
      economia: true,
    },
    collapsed: false,
    hidden: false,
    revealed: false,
    quiet: false,
    sync: 'local',
    syncAt: 0,
    syncError: null,
    syncFix: null,
    fixing: false,
    fixError: null,
    view: null,
    taskOpen: null,
    filter: 'all',
    taskFilter: 'today',
    noteQuery: '',
    settingsTab: null,
    listMode: Object.create(null),
    cal: { mode: 'week', day: localDate() },
    modal: null,
    pop: null,
    palette: null,
    request: null,
    recording: null,
    shortcutNote: null,
    toasts: [],
    reminders: Object.create(null),
    reminded: Object.create(null),
    focus: idleFocus(),
    timers: [],
    focusLog: Object.create(null),
    moodFlash: null,
    okFlash: null,
    answer: null,
    asking: false,
    voice: 'idle',
    notifs: [],
    installs: Object.create(null),
  };
}

export const appStore = createStore<AppState>(initialState());

export { idleFocus } from './settings';
