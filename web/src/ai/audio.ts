// Recordings: transcription, and the one-request transcription plus interpretation that Gemini can do.
import { aiTranscribe } from '../bridge/ai';
import { bytesArg } from '../bridge/native';
import { cleanText } from '../model/sanitize';
import { now } from '../lib/clock';
import { isPlainObject } from '../model/data';
import { appStore } from '../store/appStore';
import { connectionOf } from './connections';
import { errorText } from './errorText';
import { interpreterContext, interpreterPrompt } from './interpreter';
import { modelCandidates } from './models';
import { parseInterpretation, extractJson } from './parseInterpretation';
import {
  MIN_SECONDS_LEFT,
  callComplete,
  completeReq,
  isRetryable,
  noteSuccess,
  providerOrder,
  secondsLeft,
} from './route';
import type { AiResult, Interpretation } from './types';
import { recordLatency } from './usage';

const TRANSCRIBERS = ['openai', 'gemini', 'custom'];

/** What a spoken order is read up to; orders are short. */
const HEARD_LIMIT = 2000;

const SLOT_MS = 60_000;

const AUDIO_ADDITION =
  '\nEl pedido llega como AUDIO. Además de los campos de la acción, agregá SIEMPRE "heard": lo que la persona dijo, textual y en español.';

let slot: { text: string; result: Interpretation; at: number } | null = null;

const transcribers = (skip: readonly string[] = []) =>
  providerOrder('transcribe').filter((p) => TRANSCRIBERS.includes(p) && !skip.includes(p));

export function canTranscribe(): boolean {
  return providerOrder('transcribe').some((p) => p === 'openai' || p === 'gemini');
}

/** The interpretation remembered for this heard text, when fresh; the slot is emptied either way. */
export function takeAudioInterpretation(text: string): Interpretation | null {
  const kept = slot;
  slot = null;
  if (!kept || kept.text.trim() !== text.trim() || now() - kept.at >= SLOT_MS) return null;
  return kept.result;
}

async function callTranscribe(req: Record<string, unknown>): Promise<AiResult<string>> {
  try {
    const text = await aiTranscribe(req);
    return typeof text === 'string' ? { ok: true, value: text } : { ok: false, error: 'EMPTY' };
  } catch (e) {
    return { ok: false, error: errorText(e) };
  }
}

export async function transcribe(audio: Uint8Array, mime: string, skip: readonly string[] = []): Promise<AiResult<string>> {
  const deadline = now() + 20_000;
  let lastError = '';
  for (const provider of transcribers(skip)) {
    const conn = connectionOf(provider);
    if (!conn) continue;
    const models = provider === 'gemini' ? modelCandidates(provider, conn, conn.fast) : [conn.fast].filter(Boolean);
    for (const model of models) {
      if (secondsLeft(deadline) < MIN_SECONDS_LEFT) break;
      const answer = await callTranscribe({ provider, model, base_url: conn.baseUrl ?? null, audio: bytesArg(audio), mime });
      if (answer.ok) {
        noteSuccess(provider, 'fast', model, conn.fast);
        return answer;
      }
      lastError = answer.error;
      if (!isRetryable(lastError)) break;
    }
  }
  return { ok: false, error: lastError || 'NO_TRANSCRIBE' };
}

/** The heard text of a recording; with Gemini first, its interpretation is remembered on the way. */
export async function interpretAudio(audio: Uint8Array, mime: string): Promise<AiResult<string>> {
  const candidates = transcribers();
  const gemini = connectionOf('gemini');
  if (candidates[0] !== 'gemini' || !gemini || !appStore.getState().settings.ai.commands) return transcribe(audio, mime);
  const deadline = now() + 12_000;
  const system = interpreterPrompt + AUDIO_ADDITION;
  const prompt = `${interpreterContext()}\n\nEl pedido es el audio adjunto.`;
  let lastError = '';
  for (const model of modelCandidates('gemini', gemini, gemini.fast)) {
    const left = secondsLeft(deadline);
    if (left < MIN_SECONDS_LEFT) break;
    const started = now();
    const answer = await callComplete(
      completeReq('gemini', model, { ...gemini, baseUrl: undefined }, {
        system,
        prompt,
        json: true,
        max_tokens: 500,
        timeout: Math.min(9, left),
        audio: bytesArg(audio),
        mime,
      }),
    );
    const found = answer.ok ? extractJson(answer.value) : undefined;
    const heard = isPlainObject(found) && typeof found.heard === 'string' ? cleanText(found.heard, HEARD_LIMIT).trim() : '';
    if (answer.ok && heard) {
      recordLatency('gemini', now() - started);
      noteSuccess('gemini', 'fast', model, gemini.fast);
      slot = { text: heard, result: parseInterpretation(answer.value, 'gemini', heard), at: now() };
      return { ok: true, value: heard };
    }
    lastError = answer.ok ? 'EMPTY' : answer.error;
    if (lastError.startsWith('TIMEOUT') || !isRetryable(lastError)) break;
  }
  if (candidates.length > 1) return transcribe(audio, mime, ['gemini']);
  return { ok: false, error: lastError || 'NO_TRANSCRIBE' };
}
