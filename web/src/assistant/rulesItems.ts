// Sentence rules that write things down: notes, habit entries and tasks.
import { numberPattern, numberValue, originalWords, parseWhen } from '../lang';
import { B1, type Rule } from './command';
import { targetList } from './targetList';
import { lazyPattern } from '../lang/lazyPattern';

const noteRe = /^(?:nota|anota (?:una|esta) nota|guarda (?:una |esta )?nota|crea una nota|nueva nota)(?:\s+(?:que dice|que diga|con))?[\s:]+(\S.*)$/;

export const note: Rule = ({ order, typed }) => {
  const m = noteRe.exec(order);
  return m ? { kind: 'note', text: originalWords(typed, m[1]!.trim()) } : null;
};

const habitRe = lazyPattern(
  `^(suma|sumale|registra|marca|tome|me tome|lei|camine|corri|medite|hice|complete)\\s+(?:(${numberPattern})\\s+)?(\\S.*)$`,
  'u',
);

export const habit: Rule = ({ order }) => {
  const m = habitRe().exec(order);
  if (!m) return null;
  const verb = m[1] === 'me tome' ? 'tome' : m[1]!;
  const value = m[2] ? numberValue(m[2]) : null;
  let query = m[3]!.trim();
  if (verb === 'tome' && !query.includes('agua') && !query.includes('vaso')) query += ' agua';
  if (verb === 'lei') query += ' leer';
  return { kind: 'habit', query, amount: Math.max(1, Math.round(value ?? 1)) };
};

const taskRe = lazyPattern(
  '^(?:(?:anota|agrega|suma|pone)(?:me)?|crea|nueva|tengo que|hay que|no me olvide de|acordarme de)\\s+' +
    `(?:una |la )?(?:(?:tarea|pendiente|cosa)${B1}\\s*)?(?:(?:(?:de|que)${B1}|:)\\s*)?(\\S.*)$`,
  'u',
);

export const task: Rule = ({ order, typed, lists, now }) => {
  const m = taskRe().exec(order);
  if (!m) return null;
  const target = targetList(m[1]!, lists);
  const when = parseWhen(target ? target.text : m[1]!, now);
  if (!when.rest) return null;
  const command = { kind: 'task' as const, title: originalWords(typed, when.rest), due: when.due, time: when.time };
  return target ? { ...command, list: target.list } : command;
};
