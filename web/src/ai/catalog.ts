// The AI providers the user can connect, and how much each is trusted per kind of request.
import type { AiKind, ProviderId } from './types';

export interface ProviderInfo {
  id: ProviderId;
  name: string;
  vendor: string;
  keyHint: string;
  /** Where the vendor issues keys. */
  keyUrl: string;
  free?: string;
}

export const providerCatalog: readonly ProviderInfo[] = [
  { id: 'openai', name: 'ChatGPT', vendor: 'OpenAI', keyHint: 'sk-…', keyUrl: 'https://platform.openai.com/api-keys' },
  { id: 'anthropic', name: 'Claude', vendor: 'Anthropic', keyHint: 'sk-ant-…', keyUrl: 'https://console.anthropic.com/settings/keys' },
  {
    id: 'gemini',
    name: 'Gemini',
    vendor: 'Google',
    keyHint: 'AIza…',
    keyUrl: 'https://aistudio.google.com/apikey',
    free: 'Google da una clave gratis, con un uso diario limitado.',
  },
  { id: 'custom', name: 'Otra IA', vendor: 'Compatible con OpenAI', keyHint: 'opcional si es local', keyUrl: 'https://openrouter.ai/keys' },
];

/** A weight of 0 means the provider is never asked for that kind. */
export const providerWeights: Readonly<Record<AiKind, Readonly<Record<ProviderId, number>>>> = {
  interpret: { gemini: 3, openai: 3, anthropic: 2.5, custom: 2 },
  write: { gemini: 2.6, openai: 3, anthropic: 3.2, custom: 2 },
  transcribe: { gemini: 2.5, openai: 3, anthropic: 0, custom: 1 },
};

export function isProviderId(value: unknown): value is ProviderId {
  return typeof value === 'string' && providerCatalog.some((p) => p.id === value);
}

export function weightOf(kind: AiKind, provider: string): number {
  return isProviderId(provider) ? providerWeights[kind][provider] : 0;
}
