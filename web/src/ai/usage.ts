// How fast each provider answers (in memory) and how often it was used today (in the settings).
import { today } from '../model/dates';
import { isPlainObject } from '../model/data';
import { updateAi } from './connections';
import type { AiUsage } from './types';

/** Average answer time per provider in milliseconds; a provider without an entry counts as 2500. */
export const providerLatency = new Map<string, number>();

export const UNKNOWN_LATENCY = 2500;

export function latencyOf(provider: string): number {
  return providerLatency.get(provider) ?? UNKNOWN_LATENCY;
}

export function recordLatency(provider: string, ms: number): void {
  if (!Number.isFinite(ms)) return;
  const old = providerLatency.get(provider);
  providerLatency.set(provider, old === undefined ? ms : 0.6 * old + 0.4 * ms);
}

function usageEntry(value: unknown): AiUsage | null {
  if (!isPlainObject(value) || typeof value.day !== 'string') return null;
  const n = value.n;
  return { day: value.day, n: typeof n === 'number' && Number.isFinite(n) && n > 0 ? n : 0 };
}

/** Requests made today with the provider. */
export function usageToday(usage: Record<string, unknown>, provider: string): number {
  const entry = usageEntry(usage[provider]);
  return entry && entry.day === today() ? entry.n : 0;
}

export function countUsage(provider: string): void {
  const day = today();
  updateAi((ai) => ({ usage: { ...ai.usage, [provider]: { day, n: usageToday(ai.usage, provider) + 1 } } }));
}
