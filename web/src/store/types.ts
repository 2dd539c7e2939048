// The application state of the main window and the records it keeps beside
// the user's content.
import type { AppData, ListType } from '../model/types';

export type Stage = 'welcome' | 'auth' | 'setup' | 'app';

export interface Account {
  name: string;
  email: string;
  picture?: string;
}

export interface Shortcuts {
  toggle: string;
  quick: string;
  search: string;
  collapse: string;
  voice: string;
}

export interface NotifSettings {
  rem: boolean;
  meet: boolean;
  digest: boolean;
  week: boolean;
  sound: boolean;
}

export interface QuietSettings {
  on: boolean;
  from: string;
  to: string;
  /** Monday = 0. */
  days: number[];
  focus: boolean;
}

export interface AiSettings {
  conns: Record<string, unknown>;
  commands: boolean;
  spread: boolean;
  usage: Record<string, unknown>;
}

export interface VoiceSettings {
  reply: boolean;
  input: string;
  output: string;
  engine: 'auto' | 'local' | 'ai';
  tts?: string;
  ttsSpeed?: number;
}

export interface GoogleServices {
  calendar?: boolean;
  tasks?: boolean;
  mail?: boolean;
  contacts?: boolean;
  drive?: boolean;
}

export interface Settings {
  monitor: number;
  side: 'right' | 'left';
  place: 'side' | 'top';
  islandMode: 'always' | 'auto' | 'desktop';
  islandHover: boolean;
  mode: 'floating' | 'docked' | 'autohide';
  width: number;
  autoCollapse: boolean;
  onTop: boolean;
  theme: 'system' | 'dark' | 'light';
  glass: number;
  toneDark: number;
  toneLight: number;
  reduceTransparency: boolean;
  mascotAnim: boolean;
  textSize: 's' | 'm' | 'l';
  density: 'comfy' | 'compact';
  autostart: boolean;
  startCollapsed: boolean;
  shortcuts: Shortcuts;
  notif: NotifSettings;
  quiet: QuietSettings;
  ai: AiSettings;
  voice: VoiceSettings;
  topW?: number;
  topH?: number;
  quietUntil?: number;
  quietSkip?: number;
  quietHeld?: number;
  shareName?: string;
  google?: GoogleServices;
}

export interface FocusState {
  phase: 'idle' | 'focus' | 'break';
  endAt: number;
  left: number | null;
  len: number;
  brk: number;
  longBrk: number;
  block: number;
  taskId: string | null;
}

export interface Timer {
  id: string;
  name: string;
  total: number;
  endAt: number;
  left: number | null;
  done: boolean;
}

export interface Notif {
  id: string;
  kind: 'reminder' | 'update' | 'share' | 'accepted' | 'invite' | 'info';
  title: string;
  body?: string;
  ref?: string;
  at: number;
  read: boolean;
  cleared: boolean;
  done?: 'accepted' | 'rejected';
}

export interface Reminder {
  id: string;
  kind: 'item' | 'meeting' | 'habit' | 'event';
  at: number;
  title: string;
  day: string;
  time: string;
  itemId?: string;
  link?: string;
  note?: string;
  eventId?: string;
  start?: number;
}

export interface ToastAction {
  label: string;
  run: () => void;
}

export interface Toast {
  id: string;
  title: string;
  body?: string;
  say?: boolean;
  key?: string;
  ms?: number;
  /** When it was queued (milliseconds). */
  at?: number;
  actions?: ToastAction[];
  onClose?: () => void;
}

export type ToastInput = string | Omit<Toast, 'id'> & { id?: string };

/** The assistant's last answer, shown in the mascot's bubble. */
export interface Answer {
  /** The question as typed. */
  q: string;
  text: string;
  /** The provider id, or "brisel" for an answer made from local data. */
  by: string;
  at: number;
  /** Whether it is read aloud. */
  spoken: boolean;
}

export type SyncState = 'local' | 'syncing' | 'ok' | 'offline' | 'error' | 'paused';
export type VoiceState = 'idle' | 'listening' | 'thinking' | 'speaking';

export type UpdateDialogState = 'available' | 'latest' | 'check-error';

/** The palette with a query, or the update dialog, as a feature asks for it (store/screens.ts). */
export type ScreenRequest =
  | { kind: 'palette'; q: string }
  | { kind: 'update'; state: UpdateDialogState; current: string; next: string };

export interface AppState {
  loaded: boolean;
  stage: Stage;
  authPhase: 'idle' | 'waiting' | 'verifying' | 'done';
  authError: string | null;
  setupStep: number;
  returning: boolean;
  remoteFound: AppData | null;
  account: Account | null;
  localOnly: boolean;
  data: AppData;
  dirtyAt: number;
  settings: Settings;
  suggest: Partial<Record<ListType, boolean>>;
  collapsed: boolean;
  hidden: boolean;
  revealed: boolean;
  quiet: boolean;
  sync: SyncState;
  syncAt: number;
  syncError: string | null;
  syncFix: 'scope' | 'login' | null;
  fixing: boolean;
  fixError: string | null;
  view: string | null;
  taskOpen: string | null;
  filter: string;
  taskFilter: string;
  noteQuery: string;
  settingsTab: string | null;
  listMode: Record<string, 'list' | 'board'>;
  cal: { mode: string; day: string };
  modal: unknown;
  pop: unknown;
  palette: unknown;
  /** The palette or the update dialog a feature asked for, until the main window shows it. */
  request: ScreenRequest | null;
  recording: string | null;
  // What the shortcut editor says of the desktop's global shortcuts, or null.
  shortcutNote: string | null;
  toasts: Toast[];
  reminders: Record<string, Reminder>;
  reminded: Record<string, number>;
  focus: FocusState;
  timers: Timer[];
  focusLog: Record<string, unknown>;
  moodFlash: { mood: string; until: number } | null;
  /** `at`: when the outcome was flashed (milliseconds). */
  okFlash: { word: string; detail: string; ok: boolean; until: number; at?: number } | null;
  answer: Answer | null;
  asking: boolean;
  voice: VoiceState;
  notifs: Notif[];
  /** Speech installs under way: percent done by component (not saved). */
  installs: Record<string, number>;
}

/** What the main window keeps under the key "state" of the store file. */
export interface SavedState {
  data: AppData;
  settings: Settings;
  account: Account | null;
  stage: Stage;
  localOnly: boolean;
  collapsed: boolean;
  listMode: Record<string, 'list' | 'board'>;
  calMode: string;
  focus: FocusState;
  timers: Timer[];
  focusLog: Record<string, unknown>;
  notifs: Notif[];
  reminders: Record<string, Reminder>;
  reminded: Record<string, number>;
}
