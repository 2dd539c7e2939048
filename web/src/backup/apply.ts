// Applying the chosen parts of a parsed copy to this computer's data.
import { now } from '../lib/clock';
import { emptyData } from '../model/data';
import type { AppData } from '../model/types';
import { setSettings, toast } from '../store/actions';
import { appStore } from '../store/appStore';
import type { AppState, Notif } from '../store/types';
import { mergeImport } from './merge';
import { partSummary, type BackupPart } from './parts';
import type { BackupCopy } from './parse';

/** The summary of one part of a parsed copy; empty when the copy lacks it. */
export function importSummary(copy: BackupCopy, key: BackupPart): { n: number; text: string } {
  if (!copy.parts.includes(key)) return { n: 0, text: '' };
  return partSummary(key, { data: copy.data, timers: copy.focus?.timers ?? [], log: copy.focus?.log ?? {}, notifs: copy.notifs ?? [] });
}

export function importToastBody(total: number, settings: boolean): string {
  const what = total === 0 ? 'Se aplicaron los ajustes de la copia' : total === 1 ? 'Entró o se actualizó una cosa' : 'Entraron o se actualizaron ' + total + ' cosas';
  return what + (total > 0 && settings ? ', y se aplicaron los ajustes' : '') + '.';
}

/** The sentence about the copy's damaged records that were left out. */
export function skippedText(skipped: number): string {
  return skipped === 1 ? 'Se dejó afuera una cosa de la copia que tenía el nombre dañado.' : 'Se dejaron afuera ' + skipped + ' cosas de la copia que tenían el nombre dañado.';
}

/** Merges the chosen parts of `copy` into the store and tells what changed. */
export function applyImport(copy: BackupCopy, chosen: readonly BackupPart[]): void {
  const counts = (k: BackupPart) => chosen.includes(k) && copy.parts.includes(k);
  const incoming: Partial<AppData> = {};
  const d = copy.data;
  if (counts('lists')) Object.assign(incoming, { folders: d.folders, lists: d.lists, items: d.items });
  for (const k of ['notes', 'contacts', 'tags', 'templates'] as const) if (counts(k)) (incoming as Record<string, unknown>)[k] = d[k];

  const state = appStore.getState();
  const merged = mergeImport(state.data ?? emptyData(), incoming, copy.damaged);
  const patch: Partial<AppState> = { data: merged.data, dirtyAt: now(), modal: null };
  let total = merged.changed;

  if (counts('focus') && copy.focus) {
    const f = copy.focus;
    const known = new Set(state.timers.map((t) => t.id));
    const added = f.timers.filter((t) => !known.has(t.id)).slice(0, Math.max(0, 50 - state.timers.length));
    patch.timers = [...state.timers, ...added];
    total += added.length;
    const log: Record<string, unknown> = { ...state.focusLog };
    for (const [day, n] of Object.entries(f.log)) {
      const mine = log[day];
      log[day] = Math.max(typeof mine === 'number' ? mine : 0, n);
    }
    patch.focusLog = log;
    if (state.focus.phase === 'idle') {
      const focus = { ...state.focus };
      for (const k of ['len', 'brk', 'longBrk'] as const) if (f[k]) focus[k] = f[k];
      patch.focus = focus;
    }
  }
  if (counts('notifs') && copy.notifs) {
    const known = new Set(state.notifs.map((n) => n.id));
    const added = copy.notifs.filter((n) => !known.has(n.id));
    total += added.length;
    patch.notifs = [...state.notifs, ...added].sort((a: Notif, b: Notif) => b.at - a.at).slice(0, 400);
  }
  appStore.setState(patch);
  const settings = counts('settings') && copy.settings !== null;
  if (settings) setSettings(copy.settings!);

  const skipped = merged.skipped ? ' ' + skippedText(merged.skipped) : '';
  if (total === 0 && !settings && skipped) toast({ title: 'No entró nada de la copia', body: skipped.trim() });
  else if (total === 0 && !settings) toast({ title: 'Ya tenías todo', body: 'La copia no tenía nada que no estuviera en Brisel.' });
  else toast({ title: 'Copia importada', body: importToastBody(total, settings) + skipped });
}
