// The settings' "Probar": asks each chosen model for one word and reports who answered and how fast.
import { now } from '../lib/clock';
import { clearError, connectionOf, rememberModel } from './connections';
import { modelCandidates } from './models';
import { callComplete, completeReq, isRetryable } from './route';
import type { AiConnection, AiResult } from './types';

interface Trial {
  model: string;
  ms: number;
  error: string | null;
}

function tryModels(provider: string, conn: AiConnection, models: readonly string[]): Promise<Trial[]> {
  return Promise.all(
    models.map(async (model) => {
      const started = now();
      const answer = await callComplete(
        completeReq(provider, model, conn, {
          system: 'Respondé con una sola palabra.',
          prompt: 'Decí «listo».',
          json: false,
          max_tokens: 20,
          timeout: 10,
        }),
      );
      return { model, ms: now() - started, error: answer.ok ? null : answer.error };
    }),
  );
}

const fastest = (trials: readonly Trial[]) =>
  trials.filter((t) => t.error === null).sort((a, b) => a.ms - b.ms)[0];

const answers = (t: Trial) => `${t.model} responde en ${(t.ms / 1000).toFixed(1).replace('.', ',')} s.`;

export async function testProvider(provider: string): Promise<AiResult<string>> {
  const conn = connectionOf(provider);
  if (!conn) return { ok: false, error: 'NO_KEY' };
  const chosen = [...new Set([conn.fast, conn.quality].filter((m) => m !== ''))];
  const first = await tryModels(provider, conn, chosen);
  let best = fastest(first);
  if (!best) {
    const firstError = first[0]?.error ?? 'NO_AI';
    const others = modelCandidates(provider, conn, conn.fast).filter((m) => !chosen.includes(m));
    if (others.length === 0 || !first.every((t) => isRetryable(t.error ?? ''))) return { ok: false, error: firstError };
    const second = await tryModels(provider, conn, others);
    best = fastest(second);
    if (!best) return { ok: false, error: second[0]?.error ?? firstError };
  }
  clearError(provider);
  const lines = [answers(best)];
  const told = new Set<string>();
  for (const role of ['fast', 'quality'] as const) {
    const trial = first.find((t) => t.model === conn[role]);
    if (!trial || trial.error === null) continue;
    rememberModel(provider, role, best.model);
    if (told.has(trial.model)) continue;
    told.add(trial.model);
    const why = trial.error.startsWith('TIMEOUT') ? 'tardó demasiado' : 'no respondió';
    lines.push(`${trial.model} ${why}: se usa ${best.model} en su lugar.`);
  }
  for (const trial of first) if (trial.error === null && trial !== best) lines.push(answers(trial));
  return { ok: true, value: lines.join(' ') };
}
