// Which provider and model serve a request, under which deadline, and what to do when one fails.
import { aiComplete } from '../bridge/ai';
import { now } from '../lib/clock';
import { appStore } from '../store/appStore';
import { weightOf } from './catalog';
import { clearError, connectedProviders, connectionOf, rememberModel, setError } from './connections';
import { aiErrorText, errorText } from './errorText';
import { modelCandidates } from './models';
import type { AiConnection, AiKind, AiResult, Completion } from './types';
import { countUsage, latencyOf, recordLatency, usageToday } from './usage';

/** Fewer whole seconds than this before the deadline and no further model is tried. */
export const MIN_SECONDS_LEFT = 3;

/** What an interpreter time-out counts as in the latency average. */
const TIMEOUT_PENALTY_MS = 15_000;

const RETRY_PREFIXES = ['NO_CREDIT', 'RATE_LIMIT', 'TIMEOUT', 'EMPTY', 'HTTP 404'];
const RETRY_WORDS = /no longer available|not found|is not supported|deprecated/i;
const ACCOUNT_PREFIXES = ['BAD_KEY', 'NO_CREDIT', 'RATE_LIMIT'];

/** Whether the next model of the same provider may do better. */
export function isRetryable(error: string): boolean {
  return RETRY_PREFIXES.some((p) => error.startsWith(p)) || RETRY_WORDS.test(error);
}

/** The connected providers that serve this kind of request, in the order to try them. */
export function providerOrder(kind: AiKind): string[] {
  const providers = connectedProviders().filter((p) => weightOf(kind, p) > 0);
  const byWeight = (a: string, b: string) => weightOf(kind, b) - weightOf(kind, a);
  if (kind !== 'write') return providers.sort((a, b) => latencyOf(a) - latencyOf(b) || byWeight(a, b));
  const { spread, usage } = appStore.getState().settings.ai;
  if (!spread) return providers.sort(byWeight);
  const load = (p: string) => usageToday(usage, p) / weightOf(kind, p);
  return providers.sort((a, b) => load(a) - load(b) || byWeight(a, b));
}

/** Whole seconds left before the deadline. */
export function secondsLeft(deadline: number): number {
  return Math.floor((deadline - now()) / 1000);
}

export interface CompleteOptions {
  json?: boolean;
  max?: number;
}

/** The `CompleteReq` of one attempt. */
export function completeReq(provider: string, model: string, conn: AiConnection, fields: Record<string, unknown>) {
  return { req: { provider, model, base_url: conn.baseUrl ?? null, ...fields } };
}

/** One call of `ai_complete`: the answer text, or the error text. */
export async function callComplete(args: { req: Record<string, unknown> }): Promise<AiResult<string>> {
  try {
    const text = await aiComplete(args.req);
    return typeof text === 'string' && text.trim() !== '' ? { ok: true, value: text } : { ok: false, error: 'EMPTY' };
  } catch (e) {
    return { ok: false, error: errorText(e) };
  }
}

/** Notes an account failure (key, credit, rate) on the provider's card. */
export function markAccountError(provider: string, error: string): void {
  if (ACCOUNT_PREFIXES.some((p) => error.startsWith(p))) setError(provider, aiErrorText(error));
}

/** After a success: the provider's card is clear and a stand-in model becomes the choice. */
export function noteSuccess(provider: string, which: 'fast' | 'quality', model: string, preferred: string): void {
  countUsage(provider);
  clearError(provider);
  if (model !== preferred) rememberModel(provider, which, model);
}

export async function routeCompletion(
  kind: AiKind,
  system: string,
  prompt: string,
  { json = false, max = 800 }: CompleteOptions = {},
): Promise<AiResult<Completion>> {
  const providers = providerOrder(kind);
  if (providers.length === 0) return { ok: false, error: 'NO_AI' };
  const interpreting = kind === 'interpret';
  const deadline = now() + (interpreting ? 15_000 : 50_000);
  const which = interpreting ? 'fast' : 'quality';
  let lastError = '';
  for (const provider of providers) {
    const conn = connectionOf(provider);
    if (!conn) continue;
    const preferred = conn[which];
    let ownError = '';
    for (const model of modelCandidates(provider, conn, preferred)) {
      const left = secondsLeft(deadline);
      if (left < MIN_SECONDS_LEFT) break;
      const timeout = Math.min(left, interpreting ? 7 : 45);
      const started = now();
      const answer = await callComplete(
        completeReq(provider, model, conn, { system, prompt, json, max_tokens: max, timeout }),
      );
      if (answer.ok) {
        recordLatency(provider, now() - started);
        noteSuccess(provider, which, model, preferred);
        return { ok: true, value: { text: answer.value, provider } };
      }
      lastError = ownError = answer.error;
      if (interpreting && ownError.startsWith('TIMEOUT')) {
        recordLatency(provider, TIMEOUT_PENALTY_MS);
        break;
      }
      if (!isRetryable(ownError)) break;
    }
    markAccountError(provider, ownError);
  }
  return { ok: false, error: lastError || 'NO_AI' };
}
