// Writing a backup file of the chosen parts.
import { now } from '../lib/clock';
import { appStore } from '../store/appStore';
import type { AppState, Settings } from '../store/types';
import { PART_KEYS, type BackupPart } from './parts';

/** The settings a backup carries: never the panel's place, the AI connections, the account or Google. */
export function portableSettings(s: Settings) {
  return {
    theme: s.theme,
    glass: s.glass,
    toneDark: s.toneDark,
    toneLight: s.toneLight,
    reduceTransparency: s.reduceTransparency,
    mascotAnim: s.mascotAnim,
    textSize: s.textSize,
    density: s.density,
    shortcuts: { ...s.shortcuts },
    notif: { ...s.notif },
    quiet: { ...s.quiet, days: [...s.quiet.days] },
    voice: { ...s.voice, input: '', output: '' },
  };
}

/** The backup text (JSON indented by two spaces) of `parts`, from `state`. */
export function buildBackup(parts: readonly BackupPart[], state: AppState = appStore.getState()): string {
  const chosen = PART_KEYS.filter((k) => parts.includes(k));
  const has = (k: BackupPart) => chosen.includes(k);
  const { data } = state;
  // Shares and their keys never leave the computer; shared records go out as plain records.
  const out: Record<string, unknown> = { shares: {} };
  if (has('lists')) Object.assign(out, { folders: data.folders, lists: data.lists, items: data.items });
  if (has('notes')) out.notes = data.notes;
  if (has('contacts')) out.contacts = data.contacts;
  if (has('tags')) out.tags = data.tags;
  if (has('templates')) out.templates = data.templates;
  const file: Record<string, unknown> = { app: 'brisel', schema: 2, savedAt: now(), parts: chosen, data: out };
  if (has('focus')) {
    const f = state.focus;
    file.focus = { len: f.len, brk: f.brk, longBrk: f.longBrk, timers: state.timers, log: state.focusLog };
  }
  if (has('notifs')) file.notifs = state.notifs;
  if (has('settings')) file.settings = portableSettings(state.settings);
  return JSON.stringify(file, null, 2);
}
