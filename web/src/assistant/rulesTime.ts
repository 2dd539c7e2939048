// Sentence rules about time: quiet hours, focus blocks, timers and reminders.
import { addDays, localDate } from '../model/dates';
import { minutesAfterEn, namesAmount, originalWords, parseDuration, parseWhen, repeats, unreadDate, unreadTime } from '../lang';
import { B1, type Rule } from './command';
import { handOn, tidyTitle, vagueTitle } from './titles';
import { lazyPattern } from '../lang/lazyPattern';

const squash = (text: string) => text.replace(/\s+/g, ' ').trim();
const typedOrEmpty = (typed: string, span: string) => {
  const tidy = tidyTitle(span);
  return tidy ? originalWords(typed, tidy) : '';
};

const quietEndRe = lazyPattern(
  '^(?:(?:ya )?(?:(?:podes|puedes) )?(?:volver a )?avisarme|volve a avisarme|' +
    `(?:termina|saca|desactiva|apaga|cancela|quita) (?:el |modo )?no molestar)${B1}`,
  'u',
);

export const quietEnd: Rule = ({ order }) =>
  quietEndRe().test(order) ? { kind: 'quiet', minutes: 0, due: null, time: '' } : null;

const quietStartRe = lazyPattern(
  '^(?:no me molest(?:es|en)|(?:el )?(?:modo )?no molestar|no me interrumpas|(?:no quiero )?que no me molesten|' +
    'no quiero que me molesten|dejame (?:tranquil[oa]|en paz)|' +
    '(?:pone|activa|prende)(?:me|te)? (?:en |el |en el )?(?:modo )?(?:no molestar|silencio)|' +
    `(?:silencia|pausa|apaga)(?:me)? (?:todo|(?:los |las )?(?:avisos|notificaciones|alertas))|(silencia(?:me)?))${B1}`,
  'u',
);
// A bare "silencia" is quiet hours only when a span or an end follows ("silencia por una hora").
const spanLeadRe = /^(?:$|por |durante |hasta |\d|una? |media )/;
const untilRe = /(?<![\p{L}\p{N}])hasta la(s?)(?![\p{L}\p{N}])/u;
// Times of day that are words: "hasta el mediodia" is 12:00, "hasta la medianoche" 00:00.
const untilNoonRe = /(?<![\p{L}\p{N}])hasta (?:el )?mediodia(?![\p{L}\p{N}])/u;
const untilMidnightRe = /(?<![\p{L}\p{N}])hasta (?:la )?medianoche(?![\p{L}\p{N}])/u;
const untilTomorrowRe = /(?<![\p{L}\p{N}])hasta manana(?![\p{L}\p{N}])/u;
const untilDayRe = /(?<![\p{L}\p{N}])hasta (?=\S)/u;

export const quietStart: Rule = ({ order, now }) => {
  const m = quietStartRe().exec(order);
  if (!m) return null;
  let rest = order.slice(m[0].length).trim();
  if (rest.includes('medi')) {
    rest = rest.replace(untilNoonRe, 'hasta las 12 del mediodia').replace(untilMidnightRe, 'hasta las 12 de la noche');
  }
  if (m[1] && !spanLeadRe.test(rest)) return null;
  // "hasta las 22 hs" names a clock time, not a span of 22 hours; "hasta la noche" keeps its "la".
  if (untilRe.test(rest)) {
    const at = rest.replace(untilRe, 'a la$1');
    if (unreadTime(at)) return handOn;
    const when = parseWhen(at, now);
    if (when.time) return { kind: 'quiet', minutes: null, due: when.due, time: when.time };
  }
  const duration = parseDuration(rest);
  if (duration) return { kind: 'quiet', minutes: Math.round(duration.minutes), due: null, time: '' };
  if (rest === 'hasta manana') return { kind: 'quiet', minutes: null, due: addDays(localDate(now), 1), time: '08:00' };
  const until = untilDayRe.exec(rest);
  if (until) {
    // "hasta el lunes" holds until that morning, "hasta manana a las 10" until then.
    const when = parseWhen(rest.slice(until.index + until[0].length), now);
    if (when.due && !tidyTitle(when.rest)) return { kind: 'quiet', minutes: null, due: when.due, time: when.time || '08:00' };
    if (untilTomorrowRe.test(rest)) return { kind: 'quiet', minutes: null, due: addDays(localDate(now), 1), time: '08:00' };
    // An end that cannot be read ("hasta que termine") is handed on, not guessed.
    return handOn;
  }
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
    `(?:temporizador|timer|cronometro|cuenta regresiva|(alarma))${B1}|((?:avisame|despertame) (?:en|dentro de) ))`,
  'u',
);
// "pone 10 minutos": a duration right after the verb is a timer too.
const setDurationRe = /^pone (?=\S)/;

export const timer: Rule = ({ order, typed, now }) => {
  const named = timerRe().exec(order);
  const bare = named ? null : setDurationRe.exec(order);
  const m = named ?? bare;
  if (!m) return null;
  const rest = (named?.[2] ? minutesAfterEn(order) : order).slice(m[0].length).replace(/^(?:en|dentro de)\s+/, '');
  const duration = parseDuration(rest);
  if (bare && !duration?.rest.startsWith(' ')) return null;
  if (!duration) {
    // "avisame en casa" may still be a reminder and an alarm at a clock time a task; a timer
    // without a time, or with one that cannot be read ("0 minutos"), is handed on.
    if (named![2]) return namesAmount(rest) ? handOn : null;
    if (named![1] && parseWhen(rest, now).time) return null;
    return handOn;
  }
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
    `pone(?:me)? un recordatorio|crea un recordatorio|recordatorio)${B1}(?:\\s+(?:de|que|q|para)${B1})?`,
  'u',
);

export const reminder: Rule = ({ order, typed, now }) => {
  const m = reminderRe().exec(order);
  if (!m) return null;
  const text = minutesAfterEn(order.slice(m[0].length));
  if (repeats(text) || unreadTime(text)) return handOn;
  const when = parseWhen(text, now);
  if (unreadDate(when.rest)) return handOn;
  const title = tidyTitle(when.rest);
  if (!title) return null;
  if (vagueTitle(title)) return handOn;
  const today = localDate(now);
  const due = when.due ?? today;
  const time = when.time || (when.due && when.due !== today ? '09:00' : '');
  return { kind: 'reminder', title: originalWords(typed, title), due, time };
};
