// The page's door to the native side. Inside the desktop host the shell
// injects `__BRISEL_INTERNALS__` before any page script runs; in a plain
// browser it is absent and every operation takes its browser fallback.
// Commands and events go through the names of commands.ts, never straight
// through `invoke` and `listen` here.

export type Unlisten = () => void;

export interface HostInternals {
  platform: string;
  /** Whether a compositing manager draws translucent windows (the shell sends "shell:composited" when it changes). */
  composited?: boolean;
  /** Given by a test build's shell under automation only. */
  testSettings?: unknown;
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

/**
 * The kind of computer: "mac" or "win". Inside the host it follows the
 * platform the shell reports (Linux takes the non-macOS branches); in a plain
 * browser, the user agent.
 */
export const osKind: 'mac' | 'win' = host
  ? host.platform === 'mac'
    ? 'mac'
    : 'win'
  : /Mac|iPhone|iPad/.test(globalThis.navigator?.userAgent ?? '')
    ? 'mac'
    : 'win';

export const isMac = osKind === 'mac';

/** The name shown where a text names Windows: the Linux build says "Linux". */
export const winName = hostPlatform === 'linux' ? 'Linux' : 'Windows';

/** Whether translucent windows are drawn as such; a browser always composites. */
export function isComposited(): boolean {
  return host?.composited !== false;
}

export function invoke<T = unknown>(command: string, args: Record<string, unknown> = {}): Promise<T> {
  if (!host) return Promise.reject('Comando nativo no disponible en el navegador: ' + command);
  return host.invoke(command, args) as Promise<T>;
}

export async function listen<T = unknown>(event: string, handler: (payload: T) => void): Promise<Unlisten> {
  if (!host) return () => {};
  return host.listen(event, handler as (payload: unknown) => void);
}
