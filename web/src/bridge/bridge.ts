// The one module of the page that talks to the native side.
//
// Inside the desktop host the shell injects `__BRISEL_INTERNALS__` before any
// page script runs; in a plain browser it is absent and every operation takes
// its browser fallback.

export type Unlisten = () => void;

interface HostInternals {
  platform: string;
  invoke(command: string, args?: Record<string, unknown>): Promise<unknown>;
  listen(event: string, handler: (payload: unknown) => void): Unlisten;
}

declare global {
  interface Window {
    __BRISEL_INTERNALS__?: HostInternals;
  }
}

const host: HostInternals | undefined = globalThis.window?.__BRISEL_INTERNALS__;

export const isDesktopHost = host !== undefined;

/** The platform the shell reports ("linux", "mac", "win"); "browser" outside it. */
export const hostPlatform: string = host?.platform ?? 'browser';

export function invoke<T = unknown>(command: string, args: Record<string, unknown> = {}): Promise<T> {
  if (!host) return Promise.reject('Comando nativo no disponible en el navegador: ' + command);
  return host.invoke(command, args) as Promise<T>;
}

export async function listen<T = unknown>(event: string, handler: (payload: T) => void): Promise<Unlisten> {
  if (!host) return () => {};
  return host.listen(event, handler as (payload: unknown) => void);
}

export async function emit(event: string, payload?: unknown): Promise<void> {
  if (!host) return;
  await host.invoke('plugin:event|emit', { event, payload: payload ?? null });
}
