// Sentence rules about time: quiet hours, focus blocks, timers and reminders.
import { addDays, localDate } from '../model/dates';
import { originalWords, parseDuration, parseWhen, wordsToNumbers } from '../lang';
import { B1, type Command, type Rule } from './command';
import { lazyPattern } from '../lang/lazyPattern';

const squash = (text: string) => text.replace(/\s+/g, ' ').trim();
const typedOrEmpty = (typed: string, span: string) => (span ? originalWords(typed, span) : '');

const quietEndRe = lazyPattern(
  '^(?:(?:ya )?(?:(?:podes|puedes) )?(?:volver a )?avisarme|volve a avisarme|' +
    `(?:termina|saca|desactiva|apaga|cancela|quita) (?:el |modo )?no molestar)${B1}`,
  'u',
);

export const quietEnd: Rule = ({ order }) =>
  quietEndRe().test(order) ? { kind: 'quiet', minutes: 0, due: null, time: '' } : null;

const quietStartRe = lazyPattern(
  '^(?:no me molestes|no molestar|(?:pone|activa|prende)(?:me)? (?:el |modo )?no molestar|' +
    `silencia(?:me)? (?:los )?avisos)${B1}`,
  'u',
);
const untilRe = /(?<![\p{L}\p{N}])hasta la(s?)(?![\p{L}\p{N}])/u;
// Times of day that are words: "hasta el mediodia" is 12:00, "hasta la medianoche" 00:00.
const untilNoonRe = /(?<![\p{L}\p{N}])hasta (?:el )?mediodia(?![\p{L}\p{N}])/u;
const untilMidnightRe = /(?<![\p{L}\p{N}])hasta (?:la )?medianoche(?![\p{L}\p{N}])/u;
const untilTomorrowRe = /(?<![\p{L}\p{N}])hasta manana(?![\p{L}\p{N}])/u;
const untilDayRe = /(?<![\p{L}\p{N}])hasta (?=\S)/u;

const quietUntil = (due: string | null, time: string): Command => ({ kind: 'quiet', minutes: null, due, time });

export const quietStart: Rule = ({ order, now }) => {
  const m = quietStartRe().exec(order);
  if (!m) return null;
  let rest = order.slice(m[0].length).trim();
  if (rest.includes('medi')) {
    rest = rest.replace(untilNoonRe, 'hasta las 12').replace(untilMidnightRe, 'hasta las 12 de la noche');
  }
  // An end at a clock time is read before any duration: "hasta las 22 hs" is 22:00, not 22 hours.
  // "hasta la noche" keeps its "la" and "hasta la una" is 13:00.
  if (untilRe.test(rest)) {
    const when = parseWhen(wordsToNumbers(rest.replace(untilRe, 'a la$1')), now);
    if (when.time) return quietUntil(when.due, when.time);
  }
  const duration = parseDuration(rest);
  if (duration) return { kind: 'quiet', minutes: Math.round(duration.minutes), due: null, time: '' };
  // An end named by its day holds until then: "hasta el lunes" until that morning,
  // "hasta manana a las 10" until then; an hour of quiet would ignore it.
  const until = untilDayRe.exec(rest);
  if (until) {
    const when = parseWhen(rest.slice(until.index + until[0].length), now);
    if (when.due && !when.rest) return quietUntil(when.due, when.time || '08:00');
  }
  if (untilTomorrowRe.test(rest)) return quietUntil(addDays(localDate(now), 1), '08:00');
  return { kind: 'quiet', minutes: 60, due: null, time: '' };
};

const focusStopRe = /^(?:termina|para|frena|cancela|deten|detene) (?:el )?(?:enfoque|bloque|modo enfoque|foco)/;

export const focusStop: Rule = ({ order }) => (focusStopRe.test(order) ? { kind: 'focusStop' } : null);

const focusRe = lazyPattern(
  '^(?:enfocate|concentrate|modo (?:enfoque|foco)|foco|(?:empeza|arranca) (?:un )?(?:bloque|enfoque)|' +
    `quiero (?:enfocarme|concentrarme))${B1}`,
  'u',
);

export const focus: Rule = ({ order, typed }) => {
  const m = focusRe().exec(order);
  if (!m) return null;
  let rest = order.slice(m[0].length);
  const duration = parseDuration(rest);
  if (duration) rest = duration.rest;
  const task = squash(rest)
    .replace(/^(?:de|por|durante)(?![\p{L}\p{N}])/u, '')
    .trim()
    .replace(/^(?:en|para|con)\s+/, '')
    .replace(/^(?:en|para)\s+/, '')
    .trim();
  return { kind: 'focus', minutes: duration ? Math.round(duration.minutes) : null, task: typedOrEmpty(typed, task) };
};

const timerRe = lazyPattern(
  '^(?:(?:(?:pone|poneme|pon|arranca|inicia|crea|activa|programa|quiero)\\s*)?(?:un |una )?' +
    `(?:temporizador|timer|cronometro|cuenta regresiva|alarma)${B1}|(?:avisame|despertame) (?:en|dentro de) )`,
  'u',
);

export const timer: Rule = ({ order, typed }) => {
  const m = timerRe().exec(order);
  if (!m) return null;
  const duration = parseDuration(order.slice(m[0].length));
  if (!duration) return null;
  let name = squash(duration.rest);
  if (name === 'de' || name === 'por') name = '';
  name = name
    .replace(/^(?:de\s+)?(?:para|por|de)\s+(?:(?:los|las|el|la)\s+)?/, '')
    .replace(/^(?:de|que)\s+/, '')
    .trim();
  return { kind: 'timer', minutes: duration.minutes, name: typedOrEmpty(typed, name) };
};

const reminderRe = lazyPattern(
  '^(?:recordame|recuerdame|recorda|acordame|haceme acordar|avisame|agenda(?:me)?|' +
    `pone(?:me)? un recordatorio|crea un recordatorio|recordatorio)${B1}(?:\\s+(?:de|que|para)${B1})?`,
  'u',
);

export const reminder: Rule = ({ order, typed, now }) => {
  const m = reminderRe().exec(order);
  if (!m) return null;
  const when = parseWhen(order.slice(m[0].length), now);
  const title = when.rest.replace(/^(?:de|que|para)\s+/, '').trim();
  if (!title) return null;
  const today = localDate(now);
  const due = when.due ?? today;
  const time = when.time || (when.due && when.due !== today ? '09:00' : '');
  return { kind: 'reminder', title: originalWords(typed, title), due, time };
};
