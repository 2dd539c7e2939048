import { describe, expect, it } from 'vitest';
import { describeCommand, fixMisheard, formatMinutes, parseCommand, wakePrefix } from '../../src/assistant/parser';
import type { Command } from '../../src/assistant/parser';

// Wednesday 11 March 2026, 10:30 local time.
const now = new Date(2026, 2, 11, 10, 30);
const lists = [
  { id: 'l1', name: 'Compras' },
  { id: 'l2', name: 'Trabajo' },
  { id: 'l3', name: 'Súper' },
];
const parse = (text: string) => parseCommand(text, { lists, now });

describe('parseCommand', () => {
  it.each<[string, Command]>([
    // reminders
    ['recordame mañana a las 9 llamar al dentista', { kind: 'reminder', title: 'Llamar al dentista', due: '2026-03-12', time: '09:00' }],
    ['Brisel, recordame en una hora y media llamar a Juan', { kind: 'reminder', title: 'Llamar a Juan', due: '2026-03-11', time: '12:00' }],
    ['recordame el viernes pagar la luz', { kind: 'reminder', title: 'Pagar la luz', due: '2026-03-13', time: '09:00' }],
    ['recordame a las 7 sacar la basura', { kind: 'reminder', title: 'Sacar la basura', due: '2026-03-11', time: '19:00' }],
    ['recordame que compre pan', { kind: 'reminder', title: 'Compre pan', due: '2026-03-11', time: '' }],
    ['avisame mañana que llame a Ana', { kind: 'reminder', title: 'Llame a Ana', due: '2026-03-12', time: '09:00' }],
    ['recordame', { kind: 'unknown', text: 'recordame' }],
    ['recordame dentro de media hora sacar la torta', { kind: 'reminder', title: 'Sacar la torta', due: '2026-03-11', time: '11:00' }],
    ['recordame a la una y media almorzar', { kind: 'reminder', title: 'Almorzar', due: '2026-03-11', time: '13:30' }],
    // An hour no clock shows leaves no time; a day the month lacks runs on into the next month.
    ['recordame a las 25 llamar a Juan', { kind: 'reminder', title: 'Llamar a Juan', due: '2026-03-11', time: '' }],
    ['recordame el 31 de abril pagar el seguro', { kind: 'reminder', title: 'Pagar el seguro', due: '2026-05-01', time: '09:00' }],
    // A rule that matches without its content lets the later rules try.
    ['avisame en casa', { kind: 'reminder', title: 'En casa', due: '2026-03-11', time: '' }],
    // timers
    ['avisame en 10 minutos', { kind: 'timer', minutes: 10, name: '' }],
    ['temporizador de 8 min para los fideos', { kind: 'timer', minutes: 8, name: 'Fideos' }],
    ['temporizador de 30 segundos', { kind: 'timer', minutes: 0.5, name: '' }],
    ['temporizador de cuarenta y cinco minutos', { kind: 'timer', minutes: 45, name: '' }],
    ['temporizadora de 5 min', { kind: 'timer', minutes: 5, name: '' }],
    ['temporizador 90', { kind: 'unknown', text: 'temporizador 90' }],
    ['temporizador de 99999999 horas', { kind: 'unknown', text: 'temporizador de 99999999 horas' }],
    ['poneme una alarma a las 7', { kind: 'task', title: 'Alarma', due: '2026-03-11', time: '19:00' }],
    ['poné un timer', { kind: 'task', title: 'Un timer', due: null, time: '' }],
    ['temporizador de 0 minutos', { kind: 'timer', minutes: 0.1, name: '' }],
    // quiet hours
    ['no molestar por 2 horas', { kind: 'quiet', minutes: 120, due: null, time: '' }],
    ['no molestar hasta las 10', { kind: 'quiet', minutes: null, due: '2026-03-12', time: '10:00' }],
    ['no molestar hasta mañana', { kind: 'quiet', minutes: null, due: '2026-03-12', time: '08:00' }],
    ['no molestar', { kind: 'quiet', minutes: 60, due: null, time: '' }],
    ['no molestar hasta que termine', { kind: 'quiet', minutes: 60, due: null, time: '' }],
    ['no molestar hasta las 26', { kind: 'quiet', minutes: 60, due: null, time: '' }],
    ['silenciame los avisos media hora', { kind: 'quiet', minutes: 30, due: null, time: '' }],
    ['ya podés avisarme', { kind: 'quiet', minutes: 0, due: null, time: '' }],
    ['desactivá el no molestar', { kind: 'quiet', minutes: 0, due: null, time: '' }],
    // focus
    ['enfocate 25 minutos', { kind: 'focus', minutes: 25, task: '' }],
    ['enfocate 25 minutos en deberes', { kind: 'focus', minutes: 25, task: 'Deberes' }],
    ['enfocate 25 minutos deberes', { kind: 'focus', minutes: 25, task: 'Deberes' }],
    ['modo foco', { kind: 'focus', minutes: null, task: '' }],
    ['para el foco', { kind: 'focusStop' }],
    ['terminá el bloque', { kind: 'focusStop' }],
    // notes
    ['nota: Comprar ñoquis', { kind: 'note', text: 'Comprar ñoquis' }],
    ['nueva nota que dice Hola Mundo', { kind: 'note', text: 'Hola Mundo' }],
    // habits
    ['sumá un vaso de agua', { kind: 'habit', query: 'vaso de agua', amount: 1 }],
    ['tomé 2 vasos de agua', { kind: 'habit', query: 'vasos de agua', amount: 2 }],
    ['me tomé un té', { kind: 'habit', query: 'te agua', amount: 1 }],
    ['leí 20 páginas', { kind: 'habit', query: 'paginas leer', amount: 20 }],
    ['corrí 5 km', { kind: 'habit', query: 'km', amount: 5 }],
    ['corrí', { kind: 'unknown', text: 'corrí' }],
    // The habit rule comes before the task rule, and only the habit verbs make a habit.
    ['suma pan a la lista de compras', { kind: 'habit', query: 'pan a la lista de compras', amount: 1 }],
    ['anotá 2 cafés', { kind: 'task', title: '2 cafés', due: null, time: '' }],
    // views and applications
    ['abrí la lista de compras', { kind: 'view', view: 'list:l1', label: 'Compras' }],
    ['abrí compras', { kind: 'view', view: 'list:l1', label: 'Compras' }],
    ['abri tra', { kind: 'view', view: 'list:l2', label: 'Trabajo' }],
    ['abrí #trabajo', { kind: 'view', view: 'tag:trabajo', label: '#trabajo' }],
    ['mostrame todo lo de #Casa', { kind: 'view', view: 'tag:casa', label: '#casa' }],
    ['abril la agenda', { kind: 'view', view: 'calendar', label: 'Calendario' }],
    ['mostrame las tareas', { kind: 'view', view: 'tasks', label: 'Todas las tareas' }],
    ['abrí Spotify', { kind: 'app', name: 'Spotify' }],
    ['abrí el escritorio', { kind: 'unknown', text: 'abrí el escritorio' }],
    ['abrí la lista de ferretería', { kind: 'app', name: 'Lista de ferretería' }],
    ['abrí los ajustes', { kind: 'view', view: 'settings', label: 'Ajustes' }],
    ['mostrame el resumen', { kind: 'view', view: 'today', label: 'Hoy' }],
    ['ir a canales', { kind: 'view', view: 'tags', label: 'Canales' }],
    ['abrí el temporizador', { kind: 'view', view: 'focus', label: 'Enfoque' }],
    ['abrí la etiqueta #viajes', { kind: 'view', view: 'tag:viajes', label: '#viajes' }],
    ['llevame a notas', { kind: 'view', view: 'notes', label: 'Notas' }],
    ['ordená el escritorio', { kind: 'organize' }],
    ['dónde anoté la clave del wifi', { kind: 'search', q: 'La clave del wifi' }],
    ['buscá Factura de luz', { kind: 'search', q: 'Factura de luz' }],
    ['busca recetas en internet', { kind: 'search', q: 'Recetas en internet' }],
    // sharing
    ['compartí con Ana la lista de compras', { kind: 'share', what: 'Compras', type: 'list', to: 'Ana', role: 'edit' }],
    ['compartí la lista de compras con Ana para que solo pueda ver', { kind: 'share', what: 'Compras', type: 'list', to: 'Ana', role: 'view' }],
    ['compartí la nota del viaje con Luis sin que pueda editarla', { kind: 'share', what: 'Viaje', type: 'note', to: 'Luis', role: 'view' }],
    ['compartí algo con Pedro', { kind: 'share', what: '', type: null, to: 'Pedro', role: 'edit' }],
    ['compartí con Pedro', { kind: 'unknown', text: 'compartí con Pedro' }],
    // e-mail
    ['escribile a Juan que llego tarde', { kind: 'email', to: 'juan', about: 'Llego tarde' }],
    ['mandá un mail a ana@mail.com', { kind: 'email', to: 'ana@mail.com', about: '' }],
    ['mandale un correo para ana@x.com sobre la reunión', { kind: 'email', to: 'ana@x.com', about: 'La reunión' }],
    // tasks
    ['agregá pan a la lista de compras', { kind: 'task', title: 'Pan', due: null, time: '', list: 'l1' }],
    ['anotá informe en trabajo', { kind: 'task', title: 'Informe', due: null, time: '', list: 'l2' }],
    ['anotá pan a Pedro', { kind: 'task', title: 'Pan a Pedro', due: null, time: '' }],
    ['Oye brisel, por favor, anotá leche', { kind: 'task', title: 'Leche', due: null, time: '' }],
    ['anotá comprar dos panes', { kind: 'task', title: 'Comprar 2 panes', due: null, time: '' }],
    ['crea una tarea: revisar mails', { kind: 'task', title: 'Revisar mails', due: null, time: '' }],
    ['anotá dentista mañana', { kind: 'task', title: 'Dentista', due: '2026-03-12', time: '' }],
    ['tengo que llamar a Rosa el lunes, por favor', { kind: 'task', title: 'Llamar a Rosa', due: '2026-03-16', time: '' }],
    // questions and the rest
    ['¿Qué hora es?', { kind: 'ask', text: '¿Qué hora es?' }],
    ['el clima?', { kind: 'ask', text: 'el clima?' }],
    ['hola', { kind: 'unknown', text: 'hola' }],
    ['  Brisel,  ', { kind: 'unknown', text: 'Brisel,' }],
  ])('%s', (text, expected) => expect(parse(text)).toEqual(expected));

  it('answers promptly for a long pasted text', () => {
    const long = 'recordame ' + 'a las 1 y 2 en 3 con 4 '.repeat(900) + '1'.repeat(2000);
    const command = parse(long);
    expect(command.kind).toBeDefined();
    const question = parse('ñ'.repeat(20_000) + '?');
    expect(question.kind).toBe('ask');
    expect(question.kind === 'ask' && question.text.length).toBe(20_001);
  });
});

describe('readings that mend a plainly wrong result', () => {
  const reminder = (title: string, due: string, time: string): Command => ({ kind: 'reminder', title, due, time });
  const quiet = (minutes: number | null, due: string | null = null, time = ''): Command => ({ kind: 'quiet', minutes, due, time });

  it.each<[string, Command]>([
    // A half that follows an amount counts, not left over in the name.
    ['poneme un timer de 2 horas y media', { kind: 'timer', minutes: 150, name: '' }],
    ['temporizador de 1 minuto y medio', { kind: 'timer', minutes: 1.5, name: '' }],
    // An end of quiet hours that the sentence names is kept, never an hour instead.
    ['no molestar hasta las 22 hs', quiet(null, '2026-03-11', '22:00')],
    ['no molestar hasta la noche', quiet(null, '2026-03-11', '20:00')],
    ['no molestar hasta la una', quiet(null, '2026-03-11', '13:00')],
    ['no me molestes hasta el mediodía', quiet(null, '2026-03-11', '12:00')],
    ['no me molestes hasta la medianoche', quiet(null, '2026-03-12', '00:00')],
    ['no molestar hasta el viernes', quiet(null, '2026-03-13', '08:00')],
    ['no molestar hasta mañana a las 10', quiet(null, '2026-03-12', '10:00')],
    // The night or the afternoon said with an hour places it there, not in the morning or at noon.
    ['recordame esta noche a las 11 sacar la basura', reminder('Sacar la basura', '2026-03-11', '23:00')],
    ['recordame esta tarde a las 9 regar', reminder('Regar', '2026-03-11', '21:00')],
    ['anotá cenar con Ana a las 8 a la noche', { kind: 'task', title: 'Cenar con Ana', due: '2026-03-11', time: '20:00' }],
    ['recordame a las 12 de la noche apagar el horno', reminder('Apagar el horno', '2026-03-12', '00:00')],
    ['recordame el viernes a la 1 de la noche cerrar el portón', reminder('Cerrar el portón', '2026-03-14', '01:00')],
    // A title word is found as a whole word of what was typed, not inside another.
    ['poné un temporizador de 3 minutos para el té', { kind: 'timer', minutes: 3, name: 'Té' }],
  ])('%s', (text, expected) => expect(parse(text)).toEqual(expected));
});

describe('wordings the rules do not read stay in what they save', () => {
  const reminder = (title: string, due: string, time: string): Command => ({ kind: 'reminder', title, due, time });
  const task = (title: string, due: string | null, time = ''): Command => ({ kind: 'task', title, due, time });

  it.each<[string, Command]>([
    ['recordame en 20 que saque la ropa', reminder('En 20 que saque la ropa', '2026-03-11', '')],
    ['recordame mañana 10 hs turno', reminder('10 hs turno', '2026-03-12', '09:00')],
    ['recordame la semana que viene llamar a Juan', reminder('La semana que viene llamar a Juan', '2026-03-11', '')],
    ['recordame todos los lunes sacar la basura', reminder('Todos los sacar la basura', '2026-03-16', '09:00')],
    ['recordame el 32 pagar la luz', reminder('Pagar la luz', '2026-04-01', '09:00')],
    ['recordame algo', reminder('Algo', '2026-03-11', '')],
    ['anotá comprar leche porfa', task('Comprar leche porfa', null)],
    ['anotá pagar la luz antes del viernes', task('Pagar la luz antes del', '2026-03-13')],
    ['¿tengo que llevar algo mañana?', task('Llevar algo', '2026-03-12')],
    ['agregá a la lista del súper fideos', task('La lista del súper fideos', null)],
    ['sumame dos vasos de agua', task('2 vasos de agua', null)],
    ['abrí la lista del súper', { kind: 'app', name: 'Lista del súper' }],
    ['mostrame Spotify', { kind: 'app', name: 'Spotify' }],
    ['escribile a la contadora que ya mandé los papeles', { kind: 'email', to: 'la', about: 'Contadora que ya mandé los papeles' }],
    ['dejame tranquila hasta las 5', { kind: 'unknown', text: 'dejame tranquila hasta las 5' }],
  ])('%s', (text, expected) => expect(parse(text)).toEqual(expected));
});

describe('wake words and misheard words', () => {
  it.each([
    ['oye brisel por favor anota', 'anota'],
    ['prazel, anota', 'anota'],
    ['che anota', 'anota'],
    ['brisela anota', 'brisela anota'],
  ])('wakePrefix %s', (input, expected) => expect(wakePrefix(input)).toBe(expected));

  it.each([
    ['habia la agenda', 'abri la agenda'],
    ['recordame que llame', 'recordame llame'],
    ['anotame pan', 'anota pan'],
    ['anotador', 'anotador'],
    ['poneme un tempo rizador', 'pone un temporizador'],
    ['avisa me algo', 'avisame algo'],
    ['agregue pan', 'agrega pan'],
    ['suma me 2', 'suma 2'],
    ['enfoca te ya', 'enfocate ya'],
    ['ordename todo', 'ordena todo'],
    ['buscame eso', 'busca eso'],
    ['un temporizador es de 5', 'un temporizador de 5'],
  ])('fixMisheard %s', (input, expected) => expect(fixMisheard(input)).toBe(expected));
});

describe('formatMinutes', () => {
  it.each([
    [0.5, '30 s'],
    [25, '25 min'],
    [2.5, '2.5 min'],
    [60, '1 h'],
    [120, '2 h'],
    [90, '1 h 30 min'],
    [119.7, '2 h'],
  ])('%s', (t, expected) => expect(formatMinutes(t)).toBe(expected));
});

describe('describeCommand', () => {
  it.each<[Command, string]>([
    [{ kind: 'task', title: 'Pan', due: null, time: '' }, 'Tarea: Pan'],
    [{ kind: 'reminder', title: 'Luz', due: '2026-03-11', time: '19:00' }, 'Recordatorio: Luz · hoy a las 19:00'],
    [{ kind: 'reminder', title: 'Luz', due: '2026-03-12', time: '' }, 'Recordatorio: Luz · mañana'],
    [{ kind: 'task', title: 'Luz', due: '2026-04-05', time: '09:00' }, 'Tarea: Luz · 05/04 a las 09:00'],
    [{ kind: 'note', text: 'Hola' }, 'Nota: Hola'],
    [{ kind: 'timer', minutes: 8, name: 'Fideos' }, 'Temporizador de 8 min · Fideos'],
    [{ kind: 'focus', minutes: 25, task: '' }, 'Enfoque de 25 min'],
    [{ kind: 'focus', minutes: null, task: 'Deberes' }, 'Enfoque · Deberes'],
    [{ kind: 'focusStop' }, 'Terminar el enfoque'],
    [{ kind: 'quiet', minutes: 0, due: null, time: '' }, 'Terminar No molestar'],
    [{ kind: 'quiet', minutes: 90, due: null, time: '' }, 'No molestar por 1 h 30 min'],
    [{ kind: 'quiet', minutes: null, due: '2026-03-12', time: '08:00' }, 'No molestar hasta las 08:00'],
    [{ kind: 'habit', query: 'agua', amount: 2 }, 'Sumar 2 a «agua»'],
    [{ kind: 'view', view: 'notes', label: 'Notas' }, 'Abrir Notas'],
    [{ kind: 'app', name: 'Spotify' }, 'Abrir Spotify'],
    [{ kind: 'organize' }, 'Ordenar el escritorio'],
    [{ kind: 'search', q: 'Luz' }, 'Buscar «Luz»'],
    [{ kind: 'email', to: 'juan', about: '' }, 'Correo para juan'],
    [{ kind: 'share', what: 'Compras', type: 'list', to: 'Ana', role: 'edit' }, 'Compartir «Compras» con Ana'],
    [{ kind: 'share', what: '', type: null, to: 'Ana', role: 'view' }, 'Compartir con Ana'],
    [{ kind: 'ask', text: 'x' }, 'Preguntarle a la IA'],
    [{ kind: 'unknown', text: 'x' }, ''],
  ])('%j', (command, expected) => expect(describeCommand(command, now)).toBe(expected));
});
