// What the main window writes under the key "state" of the store file.
import { persistableReminded, persistableReminders, pruneNotifs } from './retention';
import type { AppState, SavedState } from './types';

export { pruneNotifs } from './retention';

export function buildSavedState(s: AppState): SavedState {
  return {
    data: s.data,
    settings: s.settings,
    account: s.account,
    stage: s.stage === 'auth' ? 'welcome' : s.stage,
    localOnly: s.localOnly,
    collapsed: s.collapsed,
    listMode: s.listMode,
    calMode: s.cal.mode,
    focus: s.focus,
    timers: s.timers,
    focusLog: s.focusLog,
    notifs: pruneNotifs(s.notifs),
    reminders: persistableReminders(s.reminders),
    reminded: persistableReminded(s.reminded),
  };
}

/** The state keys whose change causes a save, compared by identity. */
export function savedPartChanged(a: AppState, b: AppState): boolean {
  return (
    a.data !== b.data ||
    a.settings !== b.settings ||
    a.account !== b.account ||
    a.stage !== b.stage ||
    a.collapsed !== b.collapsed ||
    a.localOnly !== b.localOnly ||
    a.listMode !== b.listMode ||
    a.cal.mode !== b.cal.mode ||
    a.focus !== b.focus ||
    a.timers !== b.timers ||
    a.focusLog !== b.focusLog ||
    a.reminders !== b.reminders ||
    a.reminded !== b.reminded ||
    a.notifs !== b.notifs
  );
}
