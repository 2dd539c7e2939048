import { describe, expect, it } from 'vitest';
import { describeCommand, fixMisheard, formatMinutes, parseCommand, wakePrefix } from '../../src/assistant/parser';
import type { Command } from '../../src/assistant/parser';

// Wednesday 11 March 2026, 10:30 local time.
const now = new Date(2026, 2, 11, 10, 30);
const lists = [
  { id: 'l1', name: 'Compras' },
  { id: 'l2', name: 'Trabajo' },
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
    // timers
    ['avisame en 10 minutos', { kind: 'timer', minutes: 10, name: '' }],
    ['temporizador de 8 min para los fideos', { kind: 'timer', minutes: 8, name: 'Fideos' }],
    ['temporizador de 30 segundos', { kind: 'timer', minutes: 0.5, name: '' }],
    ['temporizador de cuarenta y cinco minutos', { kind: 'timer', minutes: 45, name: '' }],
    ['poneme un timer de 2 horas y media', { kind: 'timer', minutes: 150, name: '' }],
    ['temporizadora de 5 min', { kind: 'timer', minutes: 5, name: '' }],
    ['temporizador 90', { kind: 'unknown', text: 'temporizador 90' }],
    ['temporizador de 99999999 horas', { kind: 'unknown', text: 'temporizador de 99999999 horas' }],
    ['poneme una alarma a las 7', { kind: 'task', title: 'Alarma', due: '2026-03-11', time: '19:00' }],
    // quiet hours
    ['no molestar por 2 horas', { kind: 'quiet', minutes: 120, due: null, time: '' }],
    ['no molestar hasta las 10', { kind: 'quiet', minutes: null, due: '2026-03-12', time: '10:00' }],
    ['no molestar hasta las 22 hs', { kind: 'quiet', minutes: null, due: '2026-03-11', time: '22:00' }],
    ['no molestar hasta la noche', { kind: 'quiet', minutes: null, due: '2026-03-11', time: '20:00' }],
    ['no molestar hasta mañana', { kind: 'quiet', minutes: null, due: '2026-03-12', time: '08:00' }],
    ['no molestar', { kind: 'quiet', minutes: 60, due: null, time: '' }],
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
    ['me tomé un té', { kind: 'habit', query: 'te', amount: 1 }],
    ['leí 20 páginas', { kind: 'habit', query: 'paginas leer', amount: 20 }],
    ['corrí 5 km', { kind: 'habit', query: 'km', amount: 5 }],
    ['corrí', { kind: 'unknown', text: 'corrí' }],
    ['suma pan a la lista de compras', { kind: 'task', title: 'Pan', due: null, time: '', list: 'l1' }],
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
    ['abrí los ajustes', { kind: 'view', view: 'settings', label: 'Ajustes' }],
    ['mostrame el resumen', { kind: 'view', view: 'today', label: 'Hoy' }],
    ['ir a canales', { kind: 'view', view: 'tags', label: 'Canales' }],
    ['abrí el temporizador', { kind: 'view', view: 'focus', label: 'Enfoque' }],
    ['abrí la etiqueta #viajes', { kind: 'view', view: 'tag:viajes', label: '#viajes' }],
    ['llevame a notas', { kind: 'view', view: 'notes', label: 'Notas' }],
    ['ordená el escritorio', { kind: 'organize' }],
    ['dónde anoté la clave del wifi', { kind: 'search', q: 'La clave del wifi' }],
    ['buscá Factura de luz', { kind: 'search', q: 'Factura de luz' }],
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
