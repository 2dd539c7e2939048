// A fake desktop shell that records commands and emitted events and delivers
// events to the page's listeners (import this first).
export const calls: { command: string; args: Record<string, any> }[] = [];
const listeners = new Map<string, Set<(payload: unknown) => void>>();

Object.defineProperty(window, '__BRISEL_INTERNALS__', {
  configurable: true,
  value: {
    platform: 'linux',
    invoke(command: string, args: Record<string, any> = {}) {
      calls.push({ command, args });
      return Promise.resolve(null);
    },
    listen(event: string, handler: (payload: unknown) => void) {
      if (!listeners.has(event)) listeners.set(event, new Set());
      listeners.get(event)!.add(handler);
      return () => listeners.get(event)!.delete(handler);
    },
  },
});

export function deliver(event: string, payload?: unknown): void {
  for (const h of listeners.get(event) ?? []) h(payload);
}

export const sent = (event: string) => calls.filter((c) => c.command === 'plugin:event|emit' && c.args.event === event).map((c) => c.args.payload);
export const commands = (name: string) => calls.filter((c) => c.command === name).map((c) => c.args);
