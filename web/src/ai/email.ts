// The e-mail draft composer.
import { isPlainObject } from '../model/data';
import { extractJson } from './parseInterpretation';
import { routeCompletion } from './route';
import type { AiResult, EmailDraft } from './types';

const SYSTEM =
  'Redactás correos breves y claros en español rioplatense, con el tono de la persona (cordial, directo). Respondé SOLO un JSON {"subject":"…","body":"…"}. El cuerpo sin firma inventada: terminá con un saludo corto.';

export async function draftEmail(to: string, about: string): Promise<AiResult<EmailDraft>> {
  const prompt = `Para: ${to}\nQué quiero decir: ${about || '(sin detalle: proponé un texto breve)'}`;
  const answer = await routeCompletion('write', SYSTEM, prompt, { json: true, max: 700 });
  if (!answer.ok) return answer;
  const found = extractJson(answer.value.text);
  if (isPlainObject(found) && (typeof found.subject === 'string' || typeof found.body === 'string')) {
    const text = (v: unknown) => (typeof v === 'string' ? v : '');
    return { ok: true, value: { subject: text(found.subject), body: text(found.body) } };
  }
  return { ok: true, value: { subject: '', body: answer.value.text.trim() } };
}
