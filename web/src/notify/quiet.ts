// "No molestar": the notices menu's choices, ending it, and the count of the
// notices kept silent meanwhile.
import { now as clockNow } from '../lib/clock';
import { appStore } from '../store/appStore';
import { toast } from '../store/toasts';
import { setSettings } from '../store/uiActions';
import { openHistory, openSettingsTab } from './panel';
import { inQuietSchedule, isQuietNow, quietLabelOf, quietScheduleEnd } from './quietSchedule';
import { untilText } from './timeTexts';

const HOUR = 3_600_000;

export interface QuietOption {
  key: string;
  label: string;
  sub: string;
  until: number;
}

/** The current quiet label for the notices menu; null when quiet does not hold. */
export function quietLabel(now: number = clockNow()): string | null {
  return quietLabelOf(appStore.getState(), now);
}

export function quietOptions(now: number = clockNow()): QuietOption[] {
  const d = new Date(now);
  const morning = new Date(d.getFullYear(), d.getMonth(), d.getDate() + 1, 8, 0, 0, 0).getTime();
  return [
    { key: '1h', label: 'Por 1 hora', sub: untilText(now + HOUR, now), until: now + HOUR },
    { key: '3h', label: 'Por 3 horas', sub: untilText(now + 3 * HOUR, now), until: now + 3 * HOUR },
    { key: 'am', label: 'Hasta mañana', sub: 'a las 8:00', until: morning },
  ];
}

export function quietMenu(now: number = clockNow()): { label: string | null; options: { key: string; label: string; sub: string }[] } {
  return { label: quietLabel(now), options: quietOptions(now).map(({ key, label, sub }) => ({ key, label, sub })) };
}

export function setQuietUntil(t: number): void {
  setSettings({ quietUntil: t, quietSkip: 0 });
  appStore.setState({ pop: null });
}

export function endQuiet(): void {
  const now = clockNow();
  const quiet = appStore.getState().settings.quiet;
  // Skipping the rest of the scheduled period keeps the schedule from turning it back on.
  setSettings(inQuietSchedule(quiet, now) ? { quietUntil: 0, quietSkip: quietScheduleEnd(quiet, now) } : { quietUntil: 0 });
  appStore.setState({ pop: null });
  announceQuietEnd(true);
}

/** Runs a choice of the quiet menu; an unknown key does nothing. */
export function quietChoice(key: string): void {
  if (key === 'end') return endQuiet();
  if (key === 'settings') return openSettingsTab('notif');
  const now = clockNow();
  const option = quietOptions(now).find((o) => o.key === key);
  if (!option) return;
  setQuietUntil(option.until);
  toast({ title: 'No molestar ' + untilText(option.until, now), body: 'Los avisos te esperan en la campanita.' });
}

function heldCount(): number {
  const held = appStore.getState().settings.quietHeld;
  return typeof held === 'number' && Number.isFinite(held) ? held : 0;
}

/** Counts one notice kept silent. */
export function holdNotice(): void {
  setSettings({ quietHeld: heldCount() + 1 });
}

/** Once quiet is over (or when forced), tells how many notices wait in the bell. */
export function announceQuietEnd(force = false): void {
  const s = appStore.getState();
  if (!force && isQuietNow(s, clockNow())) return;
  const held = heldCount();
  if (held <= 0) return;
  setSettings({ quietHeld: 0 });
  toast({
    say: true,
    key: 'quiet-end',
    title: 'Terminó No molestar',
    body: held === 1 ? 'Te guardé un aviso en la campanita.' : 'Te guardé ' + held + ' avisos en la campanita.',
    actions: [
      { label: 'Ver', run: openHistory },
      { label: 'Entendido', run: () => {} },
    ],
  });
}
