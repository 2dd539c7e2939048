// The provider card's pure parts: its second line and its model choices.
import { pickModels } from '../../../ai/models';
import type { AiConnection } from '../../../ai/types';

/** The current model first, then the provider's models, without repeats. */
export function modelOptions(current: string, models: readonly string[]): string[] {
  return [...new Set([current, ...models].filter((m) => m !== ''))];
}

/** "Conectada · 3 pedidos hoy", or the connection's error. */
export function connectedLine(conn: AiConnection, today: number): { text: string; error: boolean } {
  if (conn.error) return { text: conn.error, error: true };
  return { text: `Conectada · ${today} ${today === 1 ? 'pedido' : 'pedidos'} hoy`, error: false };
}

/** The connection after choosing `model` for `which`: the offer kept (Gemini gets one), no error. */
export function withModel(provider: string, conn: AiConnection, which: 'quality' | 'fast', model: string): AiConnection {
  const { error: _dropped, ...rest } = conn;
  const next: AiConnection = { ...rest, [which]: model };
  if (next.offered === undefined && provider === 'gemini') next.offered = pickModels('gemini', conn.models).fast;
  return next;
}

/** Whether "Guardar" may run: a key (any for "custom") and, for "custom", an address. */
export function canSave(provider: string, key: string, address: string, busy: boolean): boolean {
  if (busy) return false;
  if (provider === 'custom') return address.trim() !== '';
  return key.trim() !== '';
}
