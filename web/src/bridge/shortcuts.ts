// Global shortcuts: settings write them as key names joined by "+"
// ("Ctrl+Alt+T", "Ctrl+\"); the shell takes its accelerator form.
import { invoke, isDesktopHost, listen, type Unlisten } from './host';

export function toAccelerator(text: string): string {
  return text
    .split('+')
    .map((part) => (part === 'Ctrl' ? 'CommandOrControl' : part === '\\' ? 'Backslash' : part))
    .join('+');
}

interface ShortcutEvent {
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
  await invoke('plugin:global-shortcut|unregister_all').catch(() => {});
  const next = new Map<string, () => void>();
  handlers = next;
  subscription ??= listen<ShortcutEvent>('shell:shortcut', (event) => {
    if (event?.state === 'Pressed') handlers.get(event.shortcut)?.();
  });
  const failed: string[] = [];
  for (const [text, handler] of Object.entries(map)) {
    const accelerator = toAccelerator(text);
    try {
      await invoke('plugin:global-shortcut|register', { shortcuts: [accelerator] });
      next.set(accelerator, handler);
    } catch {
      failed.push(text);
    }
  }
  return failed;
}
