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

describe('orders that are read right or handed on, never saved wrong', () => {
  const reminder = (title: string, due: string, time: string): Command => ({ kind: 'reminder', title, due, time });
  const task = (title: string, due: string | null, time = '', list?: string): Command =>
    list ? { kind: 'task', title, due, time, list } : { kind: 'task', title, due, time };
  const unknown = (text: string): Command => ({ kind: 'unknown', text });
  const quiet = (minutes: number | null, due: string | null = null, time = ''): Command => ({ kind: 'quiet', minutes, due, time });
  const email = (to: string, about: string): Command => ({ kind: 'email', to, about });
  const share = (what: string, type: 'list' | 'note', to: string, role: 'edit' | 'view'): Command =>
    ({ kind: 'share', what, type, to, role });

  const groups: [string, [string, Command][]][] = [
    [
      'clock words move the hour',
      [
        ['recordame esta noche a las 11 sacar la basura', reminder('Sacar la basura', '2026-03-11', '23:00')],
        ['recordame a las 12 de la noche apagar el horno', reminder('Apagar el horno', '2026-03-12', '00:00')],
        ['recordame el viernes a las 12 de la noche cerrar el portón', reminder('Cerrar el portón', '2026-03-14', '00:00')],
        ['recordame a las 10 esta noche ver la peli', reminder('Ver la peli', '2026-03-11', '22:00')],
        ['anotá cenar con Ana a las 8 a la noche', task('Cenar con Ana', '2026-03-11', '20:00')],
        ['recordame a la 1 de la noche tomar la pastilla', reminder('Tomar la pastilla', '2026-03-12', '01:00')],
        ['recordame a las 4 de la madrugada el vuelo', reminder('El vuelo', '2026-03-12', '04:00')],
        ['recordame esta tarde a las 9 regar', reminder('Regar', '2026-03-11', '21:00')],
        ['recordame mañana 10 hs turno con el dentista', reminder('Turno con el dentista', '2026-03-12', '10:00')],
        ['recordame el lunes 18:30 reunión', reminder('Reunión', '2026-03-16', '18:30')],
        ['avisame cuando sean las 5 que salga', reminder('Salga', '2026-03-11', '17:00')],
        ['recordame mañana temprano llamar al plomero', reminder('Llamar al plomero', '2026-03-12', '09:00')],
        ['recordame mañana a primera hora mandar el mail', reminder('Mandar el mail', '2026-03-12', '09:00')],
        ['recordame mañana a las nueve de la noche llamar a mi hermana', reminder('Llamar a mi hermana', '2026-03-12', '21:00')],
        ['recordame a las 12 del mediodía almorzar', reminder('Almorzar', '2026-03-11', '12:00')],
      ],
    ],
    [
      'date forms leave nothing in the title',
      [
        ['recordame el miércoles que viene pagar la luz', reminder('Pagar la luz', '2026-03-18', '09:00')],
        ['recordame la semana que viene llamar a Juan', reminder('Llamar a Juan', '2026-03-16', '09:00')],
        ['recordame el martes de la semana que viene ir al banco', reminder('Ir al banco', '2026-03-17', '09:00')],
        ['recordame dentro de 3 días pagar el gas', reminder('Pagar el gas', '2026-03-14', '09:00')],
        ['anotá ir al médico en dos semanas', task('Ir al médico', '2026-03-25')],
        ['recordame en un mes renovar el seguro', reminder('Renovar el seguro', '2026-04-11', '09:00')],
        ['recordame el primero de mayo pagar el alquiler', reminder('Pagar el alquiler', '2026-05-01', '09:00')],
        ['recordame 5 de abril cumple de mamá', reminder('Cumple de mamá', '2026-04-05', '09:00')],
        ['recordame a fin de mes pagar la tarjeta', reminder('Pagar la tarjeta', '2026-03-31', '09:00')],
        ['recordame el martes 24 ir al dentista', reminder('Ir al dentista', '2026-03-24', '09:00')],
        ['anotá pagar la luz antes del viernes', task('Pagar la luz', '2026-03-13')],
        ['anotá la reunión de mañana', task('Reunión', '2026-03-12')],
        ['recordame el 30 de febrero pagar', unknown('recordame el 30 de febrero pagar')],
        ['recordame el 32 pagar la luz', unknown('recordame el 32 pagar la luz')],
        ['anotá pagar el 31 de abril', unknown('anotá pagar el 31 de abril')],
        ['anotá reunión con Juan el 20/3', task('Reunión con Juan', '2026-03-20')],
        ['hay que pagar la luz antes del 15', task('Pagar la luz', '2026-03-15')],
        ['recordame el finde lavar el auto', reminder('Lavar el auto', '2026-03-14', '09:00')],
        ['avisame en un rato', unknown('avisame en un rato')],
        ['avisame 10 minutos antes', unknown('avisame 10 minutos antes')],
        ['recordame de acá a 3 días pagar', reminder('Pagar', '2026-03-14', '09:00')],
        ['recordame todos los lunes sacar la basura', unknown('recordame todos los lunes sacar la basura')],
        ['recordame pagar el alquiler el 1 de cada mes', unknown('recordame pagar el alquiler el 1 de cada mes')],
      ],
    ],
    [
      'titles and names keep no loose words',
      [
        ['anotá comprar pan para', task('Comprar pan', null)],
        ['recordame llamar a Ana antes del', reminder('Llamar a Ana', '2026-03-11', '')],
        ['anotá comprar leche porfa', task('Comprar leche', null)],
        ['anotá comprar pan q', task('Comprar pan', null)],
        ['recordame q mañana tengo dentista', reminder('Tengo dentista', '2026-03-12', '09:00')],
        ['temporizador de 5 minutos en', { kind: 'timer', minutes: 5, name: '' }],
        ['poné una alarma en 10 minutos', { kind: 'timer', minutes: 10, name: '' }],
        ['recordame en 10 minutos en', unknown('recordame en 10 minutos en')],
        ['recordame algo', unknown('recordame algo')],
        ['poné un temporizador de 3 minutos para el té', { kind: 'timer', minutes: 3, name: 'Té' }],
        ['anotá que tengo que llamar a Pedro', task('Llamar a Pedro', null)],
        ['recordame que tengo que llamar a Pedro mañana', reminder('Llamar a Pedro', '2026-03-12', '09:00')],
      ],
    ],
    [
      'a list is found wherever the order names it',
      [
        ['agregá a la lista del súper fideos', task('Fideos', null, '', 'l3')],
        ['anotá en trabajo: llamar a Pedro', task('Llamar a Pedro', null, '', 'l2')],
        ['anotá llamar a Pedro en trabajo', task('Llamar a Pedro', null, '', 'l2')],
        ['agregá leche a compras para mañana', task('Leche', '2026-03-12', '', 'l1')],
        ['agregá leche al súper', task('Leche', null, '', 'l3')],
        ['anotá ir al súper', task('Ir al súper', null)],
        ['agregá tornillos a la lista de la ferretería', unknown('agregá tornillos a la lista de la ferretería')],
      ],
    ],
    [
      'verbs of one kind do not make another',
      [
        ['marcá a Juan', unknown('marcá a Juan')],
        ['marcá como hecha la tarea del pan', unknown('marcá como hecha la tarea del pan')],
        ['mostrame mis tareas de hoy', { kind: 'view', view: 'today', label: 'Hoy' }],
        ['mostrame las tareas pendientes', { kind: 'view', view: 'tasks', label: 'Todas las tareas' }],
        ['mostrame qué tengo hoy', { kind: 'view', view: 'today', label: 'Hoy' }],
        ['abrí la lista del súper', { kind: 'view', view: 'list:l3', label: 'Súper' }],
        ['sumá fideos a la lista compras', task('Fideos', null, '', 'l1')],
        ['poné 10 minutos', { kind: 'timer', minutes: 10, name: '' }],
        ['poné 25 minutos para la pasta', { kind: 'timer', minutes: 25, name: 'Pasta' }],
        ['poné la pava', task('Pava', null)],
        ['poné un timer', unknown('poné un timer')],
        ['poné un timer de 0 minutos', unknown('poné un timer de 0 minutos')],
        ['tengo que hacer algo', unknown('tengo que hacer algo')],
        ['tengo que irme', unknown('tengo que irme')],
        ['tengo que comprar pan', task('Comprar pan', null)],
        ['¿tengo que llevar algo mañana?', { kind: 'ask', text: '¿tengo que llevar algo mañana?' }],
        ['tengo que acordarme de pagar el gas', task('Pagar el gas', null)],
      ],
    ],
    [
      'amounts',
      [
        ['temporizador de 1 minuto y medio', { kind: 'timer', minutes: 1.5, name: '' }],
        ['caminé media hora', { kind: 'habit', query: 'caminar', amount: 30 }],
        ['hice 20 minutos de yoga', { kind: 'habit', query: 'yoga', amount: 20 }],
        ['me tomé 2 litros', { kind: 'habit', query: 'litros agua', amount: 2 }],
        ['tomé un café', { kind: 'habit', query: 'cafe', amount: 1 }],
        ['hice 10 minutos', unknown('hice 10 minutos')],
      ],
    ],
    [
      'a bare number after "en" counts minutes',
      [
        ['avisame en 15', { kind: 'timer', minutes: 15, name: '' }],
        ['despertame en 20', { kind: 'timer', minutes: 20, name: '' }],
        ['recordame en 40 que llame a Marta', reminder('Llame a Marta', '2026-03-11', '11:10')],
        ['recordame en 5 sacar la ropa', reminder('Sacar la ropa', '2026-03-11', '10:35')],
        ['recordame en cinco que apague el horno', reminder('Apague el horno', '2026-03-11', '10:35')],
        ['recordame regar las plantas en 30', reminder('Regar las plantas', '2026-03-11', '11:00')],
        ['recordame en 15 la ropa', reminder('La ropa', '2026-03-11', '10:45')],
        ['avisame dentro de 20', { kind: 'timer', minutes: 20, name: '' }],
        ['anotá pagar en 3 cuotas', task('Pagar en 3 cuotas', null)],
        ['recordame en 5 de mayo pagar', reminder('Pagar', '2026-05-05', '09:00')],
      ],
    ],
    [
      'quiet hours by any usual wording',
      [
        ['poneme en no molestar dos horas', quiet(120)],
        ['activame el modo no molestar 45 minutos', quiet(45)],
        ['silenciame por media hora', quiet(30)],
        ['silenciá todo', quiet(60)],
        ['silenciá las notificaciones hasta las 5', quiet(null, '2026-03-11', '17:00')],
        ['no me molestes hasta el mediodía', quiet(null, '2026-03-11', '12:00')],
        ['no me molestes hasta la medianoche', quiet(null, '2026-03-12', '00:00')],
        ['no molestar hasta el viernes', quiet(null, '2026-03-13', '08:00')],
        ['no molestar hasta mañana a las 10', quiet(null, '2026-03-12', '10:00')],
        ['no me molestes hasta que termine el informe', unknown('no me molestes hasta que termine el informe')],
        ['silenciá a Juan', unknown('silenciá a Juan')],
        ['modo no molestar por una hora', quiet(60)],
        ['dejame tranquila hasta las 5', quiet(null, '2026-03-11', '17:00')],
        ['no molestar hasta la una', quiet(null, '2026-03-11', '13:00')],
        ['pausá las notificaciones 2 horas', quiet(120)],
        ['que no me molesten hasta el lunes', quiet(null, '2026-03-16', '08:00')],
      ],
    ],
    [
      'a clock hour without "a" or after a day',
      [
        ['recordame las 8 regar las plantas', reminder('Regar las plantas', '2026-03-12', '08:00')],
        ['recordame mañana las 5 buscar a los chicos', reminder('Buscar a los chicos', '2026-03-12', '17:00')],
        ['anotá las 4 llamar al banco', task('Llamar al banco', '2026-03-11', '16:00')],
        ['recordame las 2 pastillas', reminder('Las 2 pastillas', '2026-03-11', '')],
        ['anotá turno el jueves 4 y media', task('Turno', '2026-03-12', '16:30')],
        ['recordame el viernes 10 y cuarto llamar a Pablo', reminder('Llamar a Pablo', '2026-03-13', '10:15')],
        ['anotá reunión mañana 9 menos cuarto', task('Reunión', '2026-03-12', '08:45')],
        ['recordame el lunes 8.30 ir al médico', reminder('Ir al médico', '2026-03-16', '08:30')],
        ['anotá dentista el lunes 9 y 30', task('Dentista', '2026-03-16', '09:30')],
      ],
    ],
    [
      'a clock time no clock shows is handed on',
      [
        ['recordame a las 24 llamar a Juan', unknown('recordame a las 24 llamar a Juan')],
        ['recordame mañana a las 30 pagar', unknown('recordame mañana a las 30 pagar')],
        ['anotá reunión a las 9:60', unknown('anotá reunión a las 9:60')],
        ['recordame 18:75 salir', unknown('recordame 18:75 salir')],
        ['recordame las 25 llamar a Ana', unknown('recordame las 25 llamar a Ana')],
        ['no molestar hasta las 26', unknown('no molestar hasta las 26')],
      ],
    ],
    [
      'recipients, read-only shares and search engines',
      [
        ['escribile a la contadora que ya mandé los papeles', email('la contadora', 'Ya mandé los papeles')],
        ['mandale un correo al plomero diciendo que mañana no estoy', email('el plomero', 'Mañana no estoy')],
        ['escribile a mi jefa sobre las vacaciones', email('mi jefa', 'Las vacaciones')],
        ['compartí la nota de la fiesta con Sofi para que solo la lea', share('Fiesta', 'note', 'Sofi', 'view')],
        ['compartile la lista del súper a Nico solo para que la vea', share('Súper', 'list', 'Nico', 'view')],
        ['compartí la lista de compras con Ana de solo lectura', share('Compras', 'list', 'Ana', 'view')],
        ['compartile la lista de compras a Vale para que la pueda editar', share('Compras', 'list', 'Vale', 'edit')],
        ['compartí la nota del viaje con Luis en modo lectura', share('Viaje', 'note', 'Luis', 'view')],
        ['compartí la lista de compras con Ana para que la pueda ver nomás', share('Compras', 'list', 'Ana', 'view')],
        ['mandale un mail a los chicos que mañana no hay reunión', email('los chicos', 'Mañana no hay reunión')],
        ['googleá recetas de pan', { kind: 'search', q: 'Recetas de pan' }],
        ['buscá en internet cómo hacer pan', { kind: 'search', q: 'Cómo hacer pan' }],
        ['buscame en google vuelos a Córdoba', { kind: 'search', q: 'Vuelos a Córdoba' }],
        ['buscá horarios del tren en internet', { kind: 'search', q: 'Horarios del tren' }],
        ['buscá en google', unknown('buscá en google')],
      ],
    ],
    [
      'habit amounts with "suma" and "anota"',
      [
        ['sumame dos vasos de agua', { kind: 'habit', query: 'vasos de agua', amount: 2 }],
        ['anotá 3 cafés', { kind: 'habit', query: 'cafes', amount: 3 }],
        ['anotá un vaso de agua', { kind: 'habit', query: 'vaso de agua', amount: 1 }],
        ['anotá 15 páginas', { kind: 'habit', query: 'paginas', amount: 15 }],
        ['anotá 2 kilos de papa', task('2 kilos de papa', null)],
        ['anotá que tomé 2 vasos de agua', { kind: 'habit', query: 'vasos de agua', amount: 2 }],
        ['anotá que hice 20 minutos de yoga', { kind: 'habit', query: 'yoga', amount: 20 }],
        ['sumame pan a la lista de compras', task('Pan', null, '', 'l1')],
      ],
    ],
    [
      'a list is opened by its name, never launched',
      [
        ['abrime la lista del super', { kind: 'view', view: 'list:l3', label: 'Súper' }],
        ['abrime el súper', { kind: 'view', view: 'list:l3', label: 'Súper' }],
        ['mostrame trabajo', { kind: 'view', view: 'list:l2', label: 'Trabajo' }],
        ['abrime la lista de la ferretería', unknown('abrime la lista de la ferretería')],
        ['mostrame la lista de regalos', unknown('mostrame la lista de regalos')],
      ],
    ],
  ];
  describe.each(groups)('%s', (_, rows) => {
    it.each(rows)('%s', (text, expected) => expect(parse(text)).toEqual(expected));
  });

  it.each(['abrime la lista del súper', 'abrí el super', 'mostrame la lista del super'])(
    '«%s» opens a list whose own name says "lista del"',
    (text) => {
      const named = [{ id: 'x', name: 'Lista del Súper' }];
      expect(parseCommand(text, { lists: named, now })).toEqual({ kind: 'view', view: 'list:x', label: 'Lista del Súper' });
    },
  );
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
    ['sumame un vaso', 'suma un vaso'],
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
