// Reading the interpreter's answer: an order, or a short reply.
import { cleanText } from '../model/sanitize';
import { isPlainObject } from '../model/data';
import { actionCommand } from './actionCommand';
import type { Interpretation } from './types';

/** The text from the first "{" to the last "}" read as JSON; undefined when there is none or it does not parse. */
export function extractJson(text: string): unknown {
  const start = text.indexOf('{');
  const end = text.lastIndexOf('}');
  if (start < 0 || end < start) return undefined;
  try {
    return JSON.parse(text.slice(start, end + 1));
  } catch {
    return undefined;
  }
}

const PROSE_LIMIT = 600;
const REPLY_LIMIT = 20_000;

/** `said` is the user's sentence, kept in an order that could not be understood. */
export function parseInterpretation(answer: string, provider: string, said = ''): Interpretation {
  const found = extractJson(answer);
  if (!isPlainObject(found) || found.kind === undefined || found.kind === null) {
    return { kind: 'reply', text: cleanText(answer.trim(), PROSE_LIMIT), provider };
  }
  if (found.kind === 'reply') {
    return { kind: 'reply', text: typeof found.text === 'string' ? cleanText(found.text.trim(), REPLY_LIMIT) : '', provider };
  }
  const command = actionCommand(found) ?? { kind: 'unknown', text: said };
  if (command.kind === 'share' && command.to === '') {
    return { kind: 'reply', text: '¿Con quién lo querés compartir?', provider };
  }
  return { kind: 'command', command };
}
