// Questions answered from the user's own data, without any AI: the time, the
// date, the day's and the week's agenda, what comes next, what is left of a
// focus block or a timer, mail, habits and the news of shared records. The
// texts are meant to be read aloud as well as shown.
import { formatClock, remainingMs } from '../focus';
import { normalize } from '../lang';
import { now as clockNow } from '../lib/clock';
import { addDays, localDate, minutesOfDay } from '../model/dates';
import { habitCount, habitGoal, habitLogged, streakDays } from '../model/habits';
import type { AppData, Item } from '../model/types';
import { appStore } from '../store/appStore';
import { activeItems } from '../store/selectors';
import type { AppState } from '../store/types';
import { isTaskLike, itemsOfType, joinSpanish, plural, timedEntries } from './answerParts';
import { findHabit } from './findHabit';
import { googleLists, type GoogleLists } from '../google/optionalLists';
import { sharedNewsAnswer } from './shareNews';
import { weekSummary } from './weekSummary';

export { dayWord, joinSpanish } from './answerParts';
export { sharedNewsAnswer, sharedNewsLine } from './shareNews';
export { weekSummary } from './weekSummary';

/** What a rule reads: the store at the moment of the question. */
interface Context {
  state: AppState;
  data: AppData;
  google: GoogleLists;
  now: number;
  today: string;
}

type Rule = (text: string, c: Context) => string | null;

/** A phrase standing as whole words anywhere in the folded text. */
const phrase = (source: string) => new RegExp('(?:^| )(?:' + source + ')(?= |$)');

const ASKS = 'que (?:tengo|hay|me toca|tenemos)(?: (?:para|de))?';
const ADDRESS = /^(?:(?:oye|che|hey) )?(?:brisel|prizel|prazel|frasel)[, ]+/;

const TIME_FORMAT = new Intl.DateTimeFormat('es-AR', { hour: '2-digit', minute: '2-digit', hourCycle: 'h23' });
const DATE_FORMAT = new Intl.DateTimeFormat('es-AR', { weekday: 'long', day: 'numeric', month: 'long' });

function clockTime(c: Context): string {
  return 'Son las ' + TIME_FORMAT.format(c.now) + '.';
}

function todayDate(c: Context): string {
  return 'Hoy es ' + DATE_FORMAT.format(c.now) + '.';
}

function dayAgenda(day: string, c: Context): string {
  const { data, google, today } = c;
  const isToday = day === today;
  const dueThen = (due: string | null): boolean => !!due && (isToday ? due <= day : due === day);
  const timed = timedEntries(data, google).filter((e) => e.due === day);
  const pending = [
    ...activeItems(data)
      .filter((i) => !i.done && !i.time && isTaskLike(data, i) && dueThen(i.due))
      .map((i) => i.title),
    ...google.tasks.filter((t) => !t.done && dueThen(t.due)).map((t) => t.title),
  ];
  const allDay = google.events.filter((e) => e.allDay && e.day <= day && day <= e.endDay).map((e) => e.title);
  const habits = isToday ? itemsOfType(data, 'rutinas').filter((i) => !habitLogged(i, today)).map((i) => i.title) : [];
  const label = isToday ? 'Hoy' : 'Mañana';
  const parts: string[] = [];
  if (timed.length) {
    const list = joinSpanish(timed.slice(0, 5).map((e) => e.title + ' a las ' + e.time));
    parts.push((timed.length === 1 ? 'tenés' : 'tenés estas cosas con hora') + ': ' + list);
  }
  if (allDay.length) parts.push('todo el día: ' + joinSpanish(allDay.slice(0, 3)));
  if (pending.length) {
    parts.push(plural(pending.length, 'una tarea pendiente', 'tareas pendientes') + ': ' + joinSpanish(pending.slice(0, 4)) + (pending.length > 4 ? ' y más' : ''));
  }
  if (habits.length) parts.push('te ' + (habits.length === 1 ? 'falta un hábito' : 'faltan ' + habits.length + ' hábitos') + ': ' + joinSpanish(habits.slice(0, 4)));
  if (!parts.length) return label + ' no tenés nada anotado.';
  return label + ' ' + parts.join('. Además, ') + '.';
}

const DAY = phrase(ASKS + ' (?:hoy|manana)|mi agenda|que tengo pendiente|resumen del dia');

function day(text: string, c: Context): string | null {
  const match = DAY.exec(text);
  if (!match) return null;
  return dayAgenda(match[0].endsWith('manana') ? addDays(c.today, 1) : c.today, c);
}

function next(_text: string, c: Context): string {
  const d = new Date(c.now);
  const minute = d.getHours() * 60 + d.getMinutes();
  const tomorrow = addDays(c.today, 1);
  const entry = timedEntries(c.data, c.google).find(
    (e) => e.due >= c.today && (e.due > c.today || minutesOfDay(e.time) >= minute),
  );
  if (!entry) return 'No tenés nada con hora por delante.';
  const when = entry.due === c.today ? 'hoy' : entry.due === tomorrow ? 'mañana' : entry.due.slice(8, 10) + '/' + entry.due.slice(5, 7);
  return 'Lo próximo es ' + entry.title + ', ' + when + ' a las ' + entry.time + '.';
}

/** "7 minutos y 05 segundos"; from one hour on, the hours in front. */
function minutesAndSeconds(ms: number): string {
  const total = Math.max(0, Math.ceil(ms / 1000));
  const h = Math.floor(total / 3600);
  const text = Math.floor((total % 3600) / 60) + ' minutos y ' + String(total % 60).padStart(2, '0') + ' segundos';
  return h ? plural(h, '1 hora', 'horas') + ', ' + text : text;
}

function remaining(_text: string, c: Context): string {
  const parts: string[] = [];
  const focus = c.state.focus;
  if (focus.phase !== 'idle') {
    parts.push((focus.phase === 'break' ? 'Del descanso' : 'Del bloque de enfoque') + ' quedan ' + minutesAndSeconds(remainingMs(focus, c.now)));
  }
  for (const timer of c.state.timers.filter((t) => !t.done).slice(0, 3)) {
    parts.push(timer.name + ': ' + formatClock(remainingMs(timer, c.now)));
  }
  return parts.length ? parts.join('. ') + '.' : 'No hay nada corriendo ahora.';
}

const MAIL = phrase('(?:tengo|hay|cuantos|llego|llegaron)(?: .*)? (?:correo|correos|mail|mails|email|emails)');

function mail(text: string, c: Context): string | null {
  if (!c.google.mailConnected || !MAIL.test(text)) return null;
  const n = c.google.unread;
  if (n <= 0) return 'No tenés correos sin leer.';
  let answer = 'Tenés ' + n + (n === 1 ? ' correo' : ' correos') + ' sin leer. ';
  const senders = [...new Set(c.google.mail.map((m) => m.from))].slice(0, 3);
  if (c.google.mail.length) answer += 'Los últimos son de ' + joinSpanish(senders) + '.';
  return answer.trim();
}

function habitLine(item: Item, today: string): string {
  const goal = habitGoal(item);
  if (goal > 1) return item.title + ': ' + habitCount(item, today) + ' de ' + goal + (item.unit ? ' ' + item.unit : '');
  return item.title + ': ' + (habitLogged(item, today) ? 'hecho' : 'pendiente');
}

const HABITS = /(?:^| )como voy(?: con)?(?: (?:el|la|los|las|mi|mis))?(?: (.+))?$/;
const MY_HABITS = phrase('mis habitos');

function habits(text: string, c: Context): string | null {
  const match = HABITS.exec(text);
  if (!match && !MY_HABITS.test(text)) return null;
  const routines = itemsOfType(c.data, 'rutinas');
  if (!routines.length) return 'Todavía no tenés hábitos. Creá uno en Rutinas.';
  const rest = match?.[1];
  const found = rest ? findHabit(c.data, rest) : null;
  if (found) {
    const streak = streakDays(found.log);
    return habitLine(found, c.today) + '. Racha de ' + streak + (streak === 1 ? ' día' : ' días') + '.';
  }
  return joinSpanish(routines.slice(0, 5).map((i) => habitLine(i, c.today))) + '.';
}

const PERSON_NEWS = /(?:^| )que (?:cambio|cambiaron|hizo|hicieron|toco|modifico|agrego|edito) ([a-z]+(?: [a-z]+)??)(?: (?:en )?(?:lo )?compartid[oa]s?)?$/;
const NOT_A_PERSON = new Set(['en', 'de', 'algo', 'alguien', 'hoy', 'ayer', 'lo', 'la', 'el']);

function personNews(text: string): string | null {
  const words = PERSON_NEWS.exec(text)?.[1];
  if (!words || NOT_A_PERSON.has(words.split(' ')[0]!)) return null;
  return sharedNewsAnswer(words);
}

const NEWS = phrase('(?:que hay de nuevo|novedades|que cambio|que cambiaron|hay cambios|cambios nuevos)(?: .*)? compartid[a-z]*');
const NEWS_AT_END = /(?:^| )que (?:cambio|cambiaron|hay de nuevo)$/;

const matches =
  (re: RegExp, answer: (text: string, c: Context) => string | null): Rule =>
  (text, c) =>
    re.test(text) ? answer(text, c) : null;

/** The rules in order: the first that answers wins. */
const RULES: readonly Rule[] = [
  matches(phrase('que hora es'), (_, c) => clockTime(c)),
  matches(phrase('que (?:dia|fecha) es'), (_, c) => todayDate(c)),
  matches(phrase('resumen de la semana|' + ASKS + ' (?:esta|la) semana|como viene la semana'), (_, c) => weekSummary(c.now)),
  day,
  matches(phrase('que sigue|lo proximo|proximo (?:recordatorio|aviso|evento|pendiente)|proxima reunion'), next),
  matches(phrase('cuanto (?:falta|queda|me falta)|como va (?:el )?(?:enfoque|temporizador)'), remaining),
  mail,
  habits,
  personNews,
  (text) => (NEWS.test(text) || NEWS_AT_END.test(text) ? sharedNewsAnswer() : null),
];

/** The answer to a question about the user's own data, or null when it is none of those. */
export function localAnswer(text: string): string | null {
  const folded = normalize(text).replace(ADDRESS, '');
  const state = appStore.getState();
  const now = clockNow();
  const c: Context = { state, data: state.data, google: googleLists(), now, today: localDate(new Date(now)) };
  for (const rule of RULES) {
    const answer = rule(folded, c);
    if (answer !== null) return answer;
  }
  return null;
}
