// The interpreter: one sentence to one order (or a short reply) through the AI.
import { nowDate } from '../lib/clock';
import { TASKY } from '../model/constants';
import { getRecord } from '../model/data';
import { today } from '../model/dates';
import { appStore } from '../store/appStore';
import { activeItems, activeLists } from '../store/selectors';
import { parseInterpretation } from './parseInterpretation';
import { routeCompletion } from './route';
import type { AiResult, Interpretation } from './types';

export const interpreterPrompt = [
  'Sos el intérprete de órdenes de Brisel, una app de notas y tareas. Convertí el pedido de la persona (en español) en UNA acción, respondiendo SOLO un objeto JSON, sin texto extra.',
  'Acciones posibles:',
  '{"kind":"task","title":"…","due":"AAAA-MM-DD"|null,"time":"HH:MM"|"","list":"id de lista"|null}',
  '{"kind":"reminder","title":"…","due":"AAAA-MM-DD","time":"HH:MM"}',
  '{"kind":"note","text":"…"}',
  '{"kind":"timer","minutes":número,"name":"…"}',
  '{"kind":"focus","minutes":número|null,"task":"…"}',
  '{"kind":"focusStop"}',
  '{"kind":"habit","query":"nombre del hábito","amount":número}',
  '{"kind":"view","view":"today"|"notes"|"tasks"|"focus"|"settings"|"list:ID","label":"…"}',
  '{"kind":"app","name":"nombre de la app"}',
  '{"kind":"organize"}',
  '{"kind":"search","q":"…"}',
  '{"kind":"email","to":"…","about":"…"}',
  '{"kind":"share","what":"nombre de la lista, nota o tarea (vacío si no lo dijo)","type":"list"|"note"|"item"|null,"to":"nombre de la persona","role":"edit"|"view"}',
  '{"kind":"reply","text":"respuesta breve en español rioplatense"}',
  'Usá "reply" para preguntas (por ejemplo «¿qué tengo hoy?», respondiendo con el contexto) o si el pedido no es una acción. Respuestas breves: 1 a 3 oraciones. Nunca inventes datos que no estén en el contexto.',
].join('\n');

const dateTimeFormat = new Intl.DateTimeFormat('es-AR', {
  weekday: 'long',
  day: 'numeric',
  month: 'long',
  year: 'numeric',
  hour: '2-digit',
  minute: '2-digit',
});

const joined = (parts: string[], separator: string, none: string) => (parts.length ? parts.join(separator) : none);

/** What the AI needs to know about the moment and the user's records, made fresh for each request. */
export function interpreterContext(): string {
  const data = appStore.getState().data;
  const day = today();
  const lists = activeLists(data);
  const items = activeItems(data);
  const typeOf = (listId: string) => getRecord(data.lists, listId)?.type;
  const habits = items.filter((i) => typeOf(i.listId) === 'rutinas').map((i) => i.title);
  const pending = items
    .filter((i) => !i.done && TASKY.includes(typeOf(i.listId)!) && i.due !== null && i.due <= day)
    .slice(0, 15)
    .map((i) => (i.due! < day ? i.title + ' (vencido)' : i.title));
  const agenda = items
    .filter((i) => i.due === day && i.time !== '')
    .sort((a, b) => (a.time < b.time ? -1 : a.time > b.time ? 1 : 0))
    .slice(0, 10)
    .map((i) => `${i.time} ${i.title}`);
  return [
    `Fecha y hora: ${dateTimeFormat.format(nowDate())} (${day}).`,
    `Listas: ${joined(lists.map((l) => `${l.name} [${l.id}]`), ', ', 'ninguna')}.`,
    `Hábitos: ${joined(habits, ', ', 'ninguno')}.`,
    `Pendientes para hoy o vencidos: ${joined(pending, '; ', 'ninguno')}.`,
    `Agenda de hoy: ${joined(agenda, '; ', 'nada')}.`,
  ].join('\n');
}

export async function interpret(text: string): Promise<AiResult<Interpretation>> {
  const prompt = `${interpreterContext()}\n\nPedido: ${text}`;
  const answer = await routeCompletion('interpret', interpreterPrompt, prompt, { json: true, max: 500 });
  if (!answer.ok) return answer;
  return { ok: true, value: parseInterpretation(answer.value.text, answer.value.provider, text) };
}
