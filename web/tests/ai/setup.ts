// Shared set-up of the AI tests: a fresh store and latency map, a fixed clock under fake timers.
import { vi } from 'vitest';
import { providerLatency } from '../../src/ai';
import { appStore, initialState } from '../../src/store/appStore';

export const T0 = new Date(2026, 2, 10, 9, 30).getTime(); // 2026-03-10 09:30

export function reset(conns: Record<string, unknown> = {}, ai: Record<string, unknown> = {}): void {
  vi.useFakeTimers();
  vi.setSystemTime(T0);
  providerLatency.clear();
  const state = initialState();
  appStore.setState({ ...state, settings: { ...state.settings, ai: { ...state.settings.ai, conns, ...ai } } });
}

export const conn = (fast: string, quality: string, models: string[] = []) => ({ fast, quality, models });

export const connOf = (provider: string) => appStore.getState().settings.ai.conns[provider] as Record<string, unknown>;
