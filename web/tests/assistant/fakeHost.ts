// Installs a fake of the desktop shell before the page's modules load (import
// this first). Each test scripts the native commands it needs; any other
// command fails the way this build's unfinished native tools do, and one the
// program does not serve fails as the program refuses it.
import { refusal } from '../served';

export interface Call {
  command: string;
  args: Record<string, any>;
}

export const calls: Call[] = [];
export const answers = new Map<string, (args: Record<string, any>) => unknown>();
const listeners = new Map<string, Set<(payload: unknown) => void>>();

Object.defineProperty(window, '__BRISEL_INTERNALS__', {
  configurable: true,
  value: {
    platform: 'linux',
    invoke(command: string, args: Record<string, any> = {}) {
      calls.push({ command, args });
      const refused = refusal(command);
      if (refused) return refused;
      const answer = answers.get(command);
      if (!answer) return Promise.reject(`${command}: todavía no está disponible`);
      try {
        return Promise.resolve(answer(args));
      } catch (error) {
        return Promise.reject(error);
      }
    },
    listen(event: string, handler: (payload: unknown) => void) {
      if (!listeners.has(event)) listeners.set(event, new Set());
      listeners.get(event)!.add(handler);
      return () => listeners.get(event)!.delete(handler);
    },
  },
});

export function resetHost(): void {
  calls.length = 0;
  answers.clear();
}

export const commandsCalled = () => calls.map((c) => c.command);

/** Hands an event from the shell to the page's listeners. */
export function deliver(event: string, payload?: unknown): void {
  for (const h of listeners.get(event) ?? []) h(payload);
}

export const sent = (event: string) => calls.filter((c) => c.command === 'plugin:event|emit' && c.args.event === event).map((c) => c.args.payload);
export const argsOf = (name: string) => calls.filter((c) => c.command === name).map((c) => c.args);
