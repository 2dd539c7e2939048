// The one clock of the main window: ends focus blocks, breaks and timers on
// time (also those that ran out while the program was closed), announces
// them, and lets the mascot's passing moods expire.
import { now } from '../lib/clock';
import { getRecord, isPlainObject } from '../model/data';
import { localDate } from '../model/dates';
import { flashMood } from '../store/uiActions';
import { appStore } from '../store/appStore';
import { toast } from '../store/toasts';
import type { FocusState, Timer } from '../store/types';
import { isRunning, MINUTE } from './countdown';
import { focusControl, nextBlock } from './focusControl';
import { timerControl } from './timerControl';
import { playTone } from './tone';

const TICK_MS = 1000;

const soundOn = () => appStore.getState().settings.notif.sound;

function taskTitle(taskId: string | null): string {
  if (!taskId) return '';
  const item = getRecord(appStore.getState().data.items, taskId);
  return item && item.deleted !== true && typeof item.title === 'string' ? item.title.trim() : '';
}

function endBlock(f: FocusState, at: number): void {
  const breakMin = f.block >= 4 ? f.longBrk : f.brk;
  const day = localDate(new Date(at));
  appStore.setState((s) => {
    const done = Number(s.focusLog[day]);
    return {
      focus: { ...s.focus, phase: 'break', endAt: at + breakMin * MINUTE, left: null },
      focusLog: { ...s.focusLog, [day]: (Number.isFinite(done) ? done : 0) + 1 },
      hidden: false,
    };
  });
  flashMood('festeja', 4000);
  if (soundOn()) playTone('fin');
  const title = taskTitle(f.taskId);
  toast({
    say: true,
    key: 'focus',
    title: '¡Terminó el bloque de enfoque!',
    body: (title ? title + ' · ' : '') + `Ahora ${breakMin} min de descanso.`,
    actions: [{ label: 'Saltear descanso', run: focusControl.skipBreak }],
  });
}

function endBreak(): void {
  appStore.setState((s) => ({ focus: { ...s.focus, phase: 'idle', endAt: 0, left: null, block: nextBlock(s.focus.block) } }));
  flashMood('aviso', 3000);
  if (soundOn()) playTone('aviso');
  toast({
    say: true,
    key: 'focus',
    title: 'Se terminó el descanso',
    body: 'Cuando quieras, empezá el próximo bloque.',
    // Pressed after a block was started some other way, it must not pause it.
    actions: [{ label: 'Empezar', run: () => appStore.getState().focus.phase === 'idle' && focusControl.toggle() }],
  });
}

function tickFocus(at: number): void {
  const f = appStore.getState().focus;
  if (f.phase === 'idle' || !isRunning(f) || at < f.endAt) return;
  if (f.phase === 'focus') endBlock(f, at);
  else endBreak();
}

const isTimer = (t: unknown): t is Timer => isPlainObject(t) && typeof t.id === 'string';

function tickTimers(at: number): void {
  const ended = appStore.getState().timers.filter((t) => isTimer(t) && !t.done && isRunning(t) && at >= t.endAt);
  if (!ended.length) return;
  const ids = new Set(ended.map((t) => t.id));
  appStore.setState((s) => ({
    timers: s.timers.map((t) => (isTimer(t) && ids.has(t.id) ? { ...t, done: true, left: 0 } : t)),
    hidden: false,
  }));
  flashMood('aviso', 3000);
  if (soundOn()) playTone('aviso');
  for (const t of ended) {
    toast({
      say: true,
      key: 'timer:' + t.id,
      title: '¡' + t.name + '!',
      body: 'Terminó el temporizador.',
      actions: [{ label: 'Listo', run: () => timerControl.remove(t.id) }],
    });
  }
}

/** One pass: ends whatever has run out and clears a mood flash that is over. */
export function tick(): void {
  const at = now();
  tickFocus(at);
  tickTimers(at);
  const flash = appStore.getState().moodFlash;
  if (flash && at >= flash.until) appStore.setState({ moodFlash: null });
}

/** Whether anything waits for its time: a running block or timer, a passing mood. */
function anythingRunning(s: ReturnType<typeof appStore.getState>): boolean {
  return (s.focus.phase !== 'idle' && isRunning(s.focus)) || s.timers.some((t) => isTimer(t) && !t.done && isRunning(t)) || s.moodFlash != null;
}

/**
 * Ticks now, then every second while anything runs; with nothing to wait for
 * the page stays asleep (an idle panel costs no wake-ups).
 */
export function startTicker(): () => void {
  tick();
  let id: ReturnType<typeof setInterval> | null = null;
  const follow = () => {
    const wanted = anythingRunning(appStore.getState());
    if (wanted && id === null) id = setInterval(tick, TICK_MS);
    else if (!wanted && id !== null) {
      clearInterval(id);
      id = null;
    }
  };
  follow();
  const unsubscribe = appStore.subscribe(follow);
  return () => {
    unsubscribe();
    if (id !== null) clearInterval(id);
  };
}
