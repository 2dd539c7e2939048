// Sentence rules that write things down: notes, habit entries and tasks.
import { numberPattern, numberValue, originalWords, parseDuration, parseWhen, repeats, unreadDate, unreadTime } from '../lang';
import { B1, type Rule } from './command';
import { namesList, targetList } from './targetList';
import { handOn, tidyTitle, vagueTitle } from './titles';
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
// "marca a Juan" is a call, "marca como hecha" a task's state: neither is a routine.
const notHabitRe = /^marca (?:a|al|como)(?![\p{L}\p{N}])/u;
/** What a bare amount of time counts for each verb that names its routine. */
const verbRoutine: Readonly<Record<string, string>> = { lei: 'leer', camine: 'caminar', corri: 'correr', medite: 'meditar' };
// Only a measure of what was drunk ("2 litros") means water.
const drinkMeasureRe = /^(?:(?:un|una|el|la|los|las|\d+(?:[.,]\d+)?) )?(?:litros?|botell(?:it)?as?|jarras?)$/;

// "anota 2 cafes", "anota un vaso de agua": an amount of something a routine counts is a habit entry,
// not a task; other amounts ("anota 2 kilos de papa") stay tasks.
// "anota que tome 2 vasos de agua", "anota que corri 5 km": a habit entry told as a note to keep.
const countedRe = lazyPattern(
  `^anota (?:que )?(?:(?=(?:${numberPattern}) (?:vasos?|tazas?|cafes?|mates?|paginas?|capitulos?|km|kilometros?|pasos)${B1})|` +
    `(?=(?:me tome|tome|lei|camine|corri|medite|hice) ))`,
  'u',
);

export const habit: Rule = ({ order: said, lists }) => {
  const counted = countedRe().exec(said);
  const told = counted ? said.slice(counted[0].length) : said;
  const order = counted && /^\d|^una? /.test(told) ? 'suma ' + told : told;
  const m = habitRe().exec(order);
  if (!m || notHabitRe.test(order)) return null;
  const verb = m[1] === 'me tome' ? 'tome' : m[1]!;
  const object = order.slice(m[1]!.length).trim().replace(/^que /, '');
  // "suma pan a la lista de compras" adds to a list: the task rule takes it.
  if ((verb === 'suma' || verb === 'sumale') && (namesList(object) >= 0 || targetList(object, lists, true))) {
    return null;
  }
  // "camine media hora", "hice 20 minutos de yoga": the minutes are the amount.
  const duration = parseDuration(object);
  if (duration?.rest.startsWith(' ')) {
    const query = duration.rest.trim().replace(/^de\s+/, '') || verbRoutine[verb];
    return query ? { kind: 'habit', query, amount: Math.max(1, Math.round(duration.minutes)) } : handOn;
  }
  const value = m[2] ? numberValue(m[2]) : null;
  let query = m[3]!.trim().replace(/^que /, '');
  if (verb === 'tome' && drinkMeasureRe.test(object)) query += ' agua';
  if (verb === 'lei') query += ' leer';
  return { kind: 'habit', query, amount: Math.max(1, Math.round(value ?? 1)) };
};

const taskRe = lazyPattern(
  '^(?:(?:anota|agrega|suma|pone)(?:me)?|crea|nueva|tengo q(?:ue)?|hay q(?:ue)?|no me olvide de|acordarme de)\\s+' +
    `(?:una |la )?(?:(?:tarea|pendiente|cosa)${B1}\\s*)?(?:(?:(?:de|que|q)${B1}|:)\\s*)?(\\S.*)$`,
  'u',
);
// "tengo que irme", "hay que verlo": a verb whose object goes unnamed is said, not a task.
const statementRe = /^(?:tengo|hay) q/;
const pronounOnlyRe = /^[a-z]*(?:ar|er|ir)(?:me|te|lo|la|los|las|le|les|nos|se)$/;
const addingRe = /^(?:agrega|suma|pone)(?![\p{L}\p{N}])/u;
// "tengo que acordarme de pagar" and "anota que tengo que pagar" are the task "pagar".
const rememberRe = /^(?:(?:acordarme|recordar|no olvidarme) (?:de |que )?|(?:tengo|hay) que )/;

export const task: Rule = ({ order, typed, lists, now }) => {
  const m = taskRe().exec(order);
  if (!m) return null;
  if (/^(?:tengo|hay) /.test(order) && typed.endsWith('?')) return null;
  const adding = addingRe.test(order);
  const text = m[1]!.replace(rememberRe, '');
  if (repeats(text) || unreadTime(text)) return handOn;
  let target = targetList(text, lists, adding);
  // An item put on a list that none of the lists answers: where it should go is unclear.
  const listAt = target ? -1 : namesList(text);
  if (listAt === 0 || (listAt > 0 && adding)) return handOn;
  let when = parseWhen(target ? target.text : text, now);
  // The list may also stand before a date ("pan a compras para manana").
  if (!target) {
    target = targetList(when.rest, lists, adding);
    if (target) when = { ...when, rest: target.text };
  }
  if (unreadDate(when.rest)) return handOn;
  const title = tidyTitle(when.rest);
  if (!title) return null;
  if (vagueTitle(title) || (statementRe.test(order) && pronounOnlyRe.test(title))) return handOn;
  const command = { kind: 'task' as const, title: originalWords(typed, title), due: when.due, time: when.time };
  return target ? { ...command, list: target.list } : command;
};
