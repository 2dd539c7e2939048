// The shapes the AI services of the page share.
import type { Command } from '../assistant/command';

export type ProviderId = 'openai' | 'anthropic' | 'gemini' | 'custom';

/** What a request is for; each provider has a weight per kind. */
export type AiKind = 'interpret' | 'write' | 'transcribe';

/** One connected provider, kept in `settings.ai.conns`. */
export interface AiConnection {
  /** Model for "write" requests. */
  quality: string;
  /** Model for "interpret" and "transcribe" requests. */
  fast: string;
  /** The model ids the service listed when it was connected, in its order. */
  models: string[];
  /** The service address of "custom". */
  baseUrl?: string;
  /** The user's name for a "custom" connection. */
  label?: string;
  /** The fast model the last automatic choice proposed. */
  offered?: string;
  /** The last account-level failure, in Spanish. */
  error?: string;
}

export interface AiUsage {
  day: string;
  n: number;
}

export type Interpretation =
  | { kind: 'reply'; text: string; provider: string }
  | { kind: 'command'; command: Command };

/** Errors are values: a failure carries a native code or a Spanish sentence. */
export type AiResult<T> = { ok: true; value: T } | { ok: false; error: string };

export interface Completion {
  text: string;
  provider: string;
}

export interface EmailDraft {
  subject: string;
  body: string;
}
