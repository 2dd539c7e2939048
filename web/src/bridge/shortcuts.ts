// Global shortcuts: settings write them as key names joined by "+"
// ("Ctrl+Alt+T", "Ctrl+\"); the shell takes its accelerator form.
import { call, COMMANDS, listen, NATIVE_EVENTS } from './commands';
import { isDesktopHost, type Unlisten } from './host';

export function toAccelerator(text: string): string {
  return text
    .split('+')
    .map((part) => (part === 'Ctrl' ? 'CommandOrControl' : part === '\\' ? 'Backslash' : part))
    .join('+');
}

/** A global shortcut pressed or released, in the shell's accelerator form. */
export interface ShortcutEvent {
  shortcut: string;
  state: string;
}

let handlers = new Map<string, () => void>();
let subscription: Promise<Unlisten> | null = null;
// Calls run one after another, so a later set never mixes with an earlier one.
let queue: Promise<unknown> = Promise.resolve();

/**
 * Replaces every global shortcut of the program with those of `map` (text to
 * handler). Answers the texts that could not be registered, in map order.
 */
export function registerShortcuts(map: Record<string, () => void>): Promise<string[]> {
  if (!isDesktopHost) return Promise.resolve([]);
  const run = queue.then(() => replaceAll(map));
  queue = run.catch(() => {});
  return run;
}

async function replaceAll(map: Record<string, () => void>): Promise<string[]> {
  await call(COMMANDS.shortcutUnregisterAll).catch(() => {});
  const next = new Map<string, () => void>();
  handlers = next;
  subscription ??= listen(NATIVE_EVENTS.shellShortcut, (event) => {
    if (event?.state === 'Pressed') handlers.get(event.shortcut)?.();
  });
  const failed: string[] = [];
  for (const [text, handler] of Object.entries(map)) {
    const accelerator = toAccelerator(text);
    try {
      await call(COMMANDS.shortcutRegister, { shortcuts: [accelerator] });
      next.set(accelerator, handler);
    } catch {
      failed.push(text);
    }
  }
  return failed;
}
