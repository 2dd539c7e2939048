// The toast queue: every toast that the mascot says stays until dismissed;
// of the others only the last three stay.
import { now } from '../lib/clock';
import { newId } from '../model/data';
import { appStore } from './appStore';
import type { Toast, ToastInput } from './types';

const KEEP = 3;

/** Queues a toast and answers its id. */
export function toast(input: ToastInput): string {
  const t: Toast = typeof input === 'string' ? { id: newId('t'), title: input, at: now() } : { ...input, id: newId('t'), at: now() };
  appStore.setState((s) => {
    const others = t.key === undefined ? s.toasts : s.toasts.filter((x) => x.key !== t.key);
    const queue = [...others, t];
    const plain = queue.filter((x) => !x.say);
    const dropped = new Set(plain.slice(0, Math.max(0, plain.length - KEEP)));
    return { toasts: queue.filter((x) => !dropped.has(x)) };
  });
  const ms = t.ms ?? (t.say ? 0 : t.actions?.length ? 9000 : 4200);
  if (ms) setTimeout(() => dismissToast(t.id), ms);
  return t.id;
}

/** Removes the toast, then calls its `onClose`; an unknown id does nothing. */
export function dismissToast(id: string): void {
  const found = appStore.getState().toasts.find((x) => x.id === id);
  if (!found) return;
  appStore.setState((s) => ({ toasts: s.toasts.filter((x) => x.id !== id) }));
  found.onClose?.();
}
