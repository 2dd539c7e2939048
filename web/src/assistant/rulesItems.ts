// Sentence rules that write things down: notes, habit entries and tasks.
import { normalize, numberPattern, numberValue, originalWords, parseWhen } from '../lang';
import { B1, type ListRef, type Rule } from './command';

const noteRe = /^(?:nota|anota (?:una|esta) nota|guarda (?:una |esta )?nota|crea una nota|nueva nota)(?:\s+(?:que dice|que diga|con))?[\s:]+(\S.*)$/;

export const note: Rule = ({ order, typed }) => {
  const m = noteRe.exec(order);
  return m ? { kind: 'note', text: originalWords(typed, m[1]!.trim()) } : null;
};

const habitRe = new RegExp(
  `^(suma|sumale|registra|marca|tome|me tome|lei|camine|corri|medite|hice|complete)\\s+(?:(${numberPattern})\\s+)?(\\S.*)$`,
  'u',
);

export const habit: Rule = ({ order }) => {
  const m = habitRe.exec(order);
  if (!m) return null;
  const verb = m[1] === 'me tome' ? 'tome' : m[1]!;
  const value = m[2] ? numberValue(m[2]) : null;
  let query = m[3]!.trim();
  if (verb === 'tome' && !query.includes('agua') && !query.includes('vaso')) query += ' agua';
  if (verb === 'lei') query += ' leer';
  return { kind: 'habit', query, amount: Math.max(1, Math.round(value ?? 1)) };
};

const taskRe = new RegExp(
  '^(?:(?:anota|agrega|suma|pone)(?:me)?|crea|nueva|tengo que|hay que|no me olvide de|acordarme de)\\s+' +
    `(?:una |la )?(?:(?:tarea|pendiente|cosa)${B1}\\s*)?(?:(?:(?:de|que)${B1}|:)\\s*)?(\\S.*)$`,
  'u',
);
const listSplitRe = / (?:a|en) /g;
const nameCharRe = /[\p{L}\p{N}_ ]/u;
const listNameRe = /^(?:(?:la|mi) lista (?:de )?)?([\p{L}\p{N}_ ]+)$/u;

/** The list named at the end of a task ("pan a la lista de compras"), and the text before it. */
function targetList(text: string, lists: readonly ListRef[]): { text: string; list: string } | null {
  // Only a split after the last character outside letters, digits, "_" and spaces can qualify.
  let last = -1;
  for (let i = 0; i < text.length; i++) if (!nameCharRe.test(text[i]!)) last = i;
  listSplitRe.lastIndex = last + 1;
  const m = listSplitRe.exec(text);
  if (!m) return null;
  const named = listNameRe.exec(text.slice(m.index + m[0].length));
  if (!named) return null;
  const name = named[1]!.trim();
  const list = lists.find((l) => normalize(l.name) === name);
  return list ? { text: text.slice(0, m.index), list: list.id } : null;
}

export const task: Rule = ({ order, typed, lists, now }) => {
  const m = taskRe.exec(order);
  if (!m) return null;
  const target = targetList(m[1]!, lists);
  const when = parseWhen(target ? target.text : m[1]!, now);
  if (!when.rest) return null;
  const command = { kind: 'task' as const, title: originalWords(typed, when.rest), due: when.due, time: when.time };
  return target ? { ...command, list: target.list } : command;
};
