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

/** How the desktop took a set of shortcuts. */
export interface Registration {
  /** The texts that could not be registered, in map order. */
  failed: string[];
  /** The desktop asks the user to confirm them (a Wayland session's portal). */
  confirm: boolean;
  /** The session lets no program set global shortcuts. */
  none: boolean;
}

// The program's error when the session has no global shortcuts at all.
const NO_SHORTCUTS = 'Este escritorio no deja usar atajos globales';

interface Bound {
  text: string;
  pressed: () => void;
  refused?: (text: string) => void;
}

let handlers = new Map<string, Bound>();
let subscription: Promise<Unlisten> | null = null;
// Calls run one after another, so a later set never mixes with an earlier one.
let queue: Promise<unknown> = Promise.resolve();

/**
 * Replaces every global shortcut of the program with those of `map` (text to
 * handler). `refused` hears a text the desktop turned down after asking the user.
 */
export function registerShortcuts(map: Record<string, () => void>, refused?: (text: string) => void): Promise<Registration> {
  if (!isDesktopHost) return Promise.resolve({ failed: [], confirm: false, none: false });
  const run = queue.then(() => replaceAll(map, refused));
  queue = run.catch(() => {});
  return run;
}

async function replaceAll(map: Record<string, () => void>, refused?: (text: string) => void): Promise<Registration> {
  await call(COMMANDS.shortcutUnregisterAll).catch(() => {});
  const next = new Map<string, Bound>();
  handlers = next;
  subscription ??= listen(NATIVE_EVENTS.shellShortcut, (event) => {
    const bound = handlers.get(event?.shortcut ?? '');
    if (event?.state === 'Pressed') bound?.pressed();
    else if (event?.state === 'Refused' && bound) {
      handlers.delete(event.shortcut);
      bound.refused?.(bound.text);
    }
  });
  const done: Registration = { failed: [], confirm: false, none: false };
  for (const [text, pressed] of Object.entries(map)) {
    const accelerator = toAccelerator(text);
    try {
      const answer = await call(COMMANDS.shortcutRegister, { shortcuts: [accelerator] });
      next.set(accelerator, { text, pressed, refused });
      done.confirm ||= answer === 'confirm';
    } catch (error) {
      done.failed.push(text);
      done.none ||= String(error).includes(NO_SHORTCUTS);
    }
  }
  return done;
}
