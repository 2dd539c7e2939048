// Reading a backup file (or a bare record set, or a Drive sync file).
import { cleanText, validDate, validId, validTime } from '../model/sanitize';
import { emptyData, isPlainObject } from '../model/data';
import type { AppData, BaseRecord } from '../model/types';
import { appStore } from '../store/appStore';
import type { Notif, Settings, Timer } from '../store/types';
import { isBackupPart, PART_KEYS, type BackupPart } from './parts';
import { contactIn, folderIn, itemIn, listIn, mapRecords, NAME_FIELDS, noteIn, tagIn, templateIn, type DamagedIds, type NamedKind } from './validators';

export const MAX_BACKUP_BYTES = 52_428_800;

const MAX_TIME = 8.64e15;
const WEEK_MS = 7 * 86_400_000;

export const SHORTCUT_RE = /^(?:(?:Ctrl|Alt|Shift)\+){1,3}(?:[A-Za-z0-9]{1,12}|[\\/[\];',.=`-])$/;

export interface FocusCopy {
  timers: Timer[];
  log: Record<string, number>;
  len?: number;
  brk?: number;
  longBrk?: number;
}

export interface BackupCopy {
  data: AppData;
  savedAt: number | null;
  parts: BackupPart[];
  settings: Partial<Settings> | null;
  focus: FocusCopy | null;
  notifs: Notif[] | null;
  damaged: DamagedIds;
}

const bool = (v: unknown, fallback: boolean) => (typeof v === 'boolean' ? v : fallback);
const inRange = (v: unknown, min: number, max: number): v is number => typeof v === 'number' && Number.isFinite(v) && v >= min && v <= max;

/** The valid values of the file's settings over `current`; null when none is valid. */
export function settingsIn(value: unknown, current: Settings): Partial<Settings> | null {
  if (!isPlainObject(value)) return null;
  const patch: Partial<Settings> = {};
  if (value.theme === 'system' || value.theme === 'dark' || value.theme === 'light') patch.theme = value.theme;
  if (inRange(value.glass, 0, 1)) patch.glass = value.glass;
  if (inRange(value.toneDark, 0, 100)) patch.toneDark = value.toneDark;
  if (inRange(value.toneLight, 0, 100)) patch.toneLight = value.toneLight;
  if (typeof value.reduceTransparency === 'boolean') patch.reduceTransparency = value.reduceTransparency;
  if (typeof value.mascotAnim === 'boolean') patch.mascotAnim = value.mascotAnim;
  if (value.textSize === 's' || value.textSize === 'm' || value.textSize === 'l') patch.textSize = value.textSize;
  if (value.density === 'comfy' || value.density === 'compact') patch.density = value.density;
  if (isPlainObject(value.notif)) {
    const file = value.notif;
    const notif = { ...current.notif };
    for (const key of Object.keys(notif) as (keyof typeof notif)[]) notif[key] = bool(file[key], notif[key]);
    patch.notif = notif;
  }
  if (isPlainObject(value.quiet)) {
    const q = value.quiet;
    const days = Array.isArray(q.days) && q.days.every((d) => Number.isInteger(d) && d >= 0 && d <= 6) ? [...new Set(q.days as number[])].sort((a, b) => a - b) : [...current.quiet.days];
    patch.quiet = {
      on: bool(q.on, current.quiet.on),
      from: validTime(q.from) || current.quiet.from,
      to: validTime(q.to) || current.quiet.to,
      days,
      focus: bool(q.focus, current.quiet.focus),
    };
  }
  if (isPlainObject(value.shortcuts)) {
    const file = value.shortcuts;
    const shortcuts = { ...current.shortcuts };
    for (const key of Object.keys(shortcuts) as (keyof typeof shortcuts)[]) {
      const text = file[key];
      if (typeof text === 'string' && text.length <= 30 && SHORTCUT_RE.test(text)) shortcuts[key] = text;
    }
    patch.shortcuts = shortcuts;
  }
  if (isPlainObject(value.voice)) {
    const v = value.voice;
    const voice = { ...current.voice, reply: bool(v.reply, current.voice.reply) };
    if (v.engine === 'auto' || v.engine === 'local' || v.engine === 'ai') voice.engine = v.engine;
    if (inRange(v.ttsSpeed, 0.5, 2)) voice.ttsSpeed = v.ttsSpeed;
    patch.voice = voice;
  }
  return Object.keys(patch).length ? patch : null;
}

const minutes = (v: unknown) => (inRange(v, 1, 240) ? Math.round(v) : undefined);

export function focusIn(value: unknown): FocusCopy | null {
  if (!isPlainObject(value)) return null;
  const timers: Timer[] = [];
  for (const t of Array.isArray(value.timers) ? value.timers : []) {
    if (timers.length === 50) break;
    if (!isPlainObject(t)) continue;
    const id = validId(t.id);
    if (!id || !inRange(t.total, 1000, WEEK_MS)) continue;
    // Imported timers arrive paused at their full length.
    timers.push({ id, name: cleanText(t.name, 80), total: t.total, endAt: 0, left: t.total, done: false });
  }
  const log: Record<string, number> = {};
  if (isPlainObject(value.log)) {
    let n = 0;
    for (const day of Object.keys(value.log)) {
      if (n === 5000) break;
      const count = value.log[day];
      if (!validDate(day) || !inRange(count, 0, 500)) continue;
      log[day] = Math.round(count);
      n++;
    }
  }
  const out: FocusCopy = { timers, log };
  for (const key of ['len', 'brk', 'longBrk'] as const) {
    const m = minutes(value[key]);
    if (m !== undefined) out[key] = m;
  }
  return out;
}

export const NOTICE_KINDS: readonly Notif['kind'][] = ['reminder', 'update', 'share', 'accepted', 'invite', 'info'];

export function notifsIn(value: unknown): Notif[] | null {
  if (!Array.isArray(value)) return null;
  const out: Notif[] = [];
  for (const n of value) {
    if (out.length === 400) break;
    if (!isPlainObject(n)) continue;
    const id = cleanText(n.id, 200);
    const title = typeof n.title === 'string' ? cleanText(n.title, 300) : null;
    if (!id || !inRange(n.at, 0, MAX_TIME) || !NOTICE_KINDS.includes(n.kind as Notif['kind']) || title === null) continue;
    const notice: Notif = { id, kind: n.kind as Notif['kind'], at: n.at, title, read: true, cleared: n.cleared === true };
    if (typeof n.body === 'string') notice.body = cleanText(n.body, 1000);
    if (typeof n.ref === 'string') notice.ref = cleanText(n.ref, 200);
    if (n.done === 'accepted' || n.done === 'rejected') notice.done = n.done;
    out.push(notice);
  }
  return out;
}

/** The parsed copy, or null for a file that is not a usable backup. */
export function parseBackup(text: string, current: Settings = appStore.getState().settings): BackupCopy | null {
  if (typeof text !== 'string' || text.length > MAX_BACKUP_BYTES) return null;
  let file: unknown;
  try {
    file = JSON.parse(text);
  } catch {
    return null;
  }
  if (!isPlainObject(file)) return null;
  const own = file.app === 'brisel';
  const top = (k: string) => Object.hasOwn(file as object, k);
  if (!own && !top('lists') && !top('notes') && !top('items')) return null;
  const source: Record<string, unknown> = own ? (isPlainObject(file.data) ? file.data : {}) : file;
  const has = (k: string) => isPlainObject(source[k]);

  const data = emptyData();
  const damaged: DamagedIds = {};
  const named = <T extends BaseRecord>(kind: NamedKind, validate: (v: Record<string, unknown>) => T | null) => {
    const ids: string[] = [];
    const records = mapRecords(source[kind], validate, NAME_FIELDS[kind], ids);
    if (ids.length) damaged[kind] = ids;
    return records;
  };
  data.folders = named('folders', folderIn);
  data.lists = named('lists', listIn);
  data.items = named('items', itemIn);
  data.notes = named('notes', noteIn);
  data.contacts = named('contacts', contactIn);
  data.templates = named('templates', templateIn);
  data.tags = mapRecords(source.tags, tagIn);
  const settings = settingsIn(file.settings, current);
  const focus = focusIn(file.focus);
  const notifs = notifsIn(file.notifs);

  const present = new Set<BackupPart>();
  if (has('lists') || has('items')) present.add('lists');
  for (const k of ['notes', 'contacts', 'tags', 'templates'] as const) if (has(k)) present.add(k);
  if (focus) present.add('focus');
  if (notifs) present.add('notifs');
  if (settings) present.add('settings');
  const declared = Array.isArray(file.parts) ? PART_KEYS.filter((k) => (file.parts as unknown[]).includes(k)) : [];
  const parts = (declared.length ? declared : PART_KEYS).filter((k) => present.has(k) && isBackupPart(k));
  if (!parts.length) return null;
  const savedAt = inRange(file.savedAt, 0, MAX_TIME) ? file.savedAt : null;
  return { data, savedAt, parts, settings, focus, notifs, damaged };
}
