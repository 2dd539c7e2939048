// Questions answered from the user's own data, the week summary and the news
// of shared records, on Tuesday 2026-03-10 at 11:00.
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { dayWord, joinSpanish, localAnswer, sharedNewsAnswer, sharedNewsLine, weekSummary } from '../../src/assistant/answers';
import type { GoogleLists } from '../../src/google/optionalLists';
import { putRecord } from '../../src/store/records';
import type { Item, Share } from '../../src/model/types';
import { reminderTick } from '../../src/notify/scheduler';
import { localSummaryTexts } from '../../src/assistant/summaryTexts';
import { addItem, addList, addNote, deleteItem } from '../../src/store/actions';
import { appStore, idleFocus } from '../../src/store/appStore';
import { freshStore, state, T0, TODAY, TOMORROW } from './fixture';

const google = vi.hoisted(() => ({ lists: null as GoogleLists | null }));
vi.mock('../../src/google/optionalLists', async (original) => {
  const real = await original<typeof import('../../src/google/optionalLists')>();
  return { ...real, googleLists: () => google.lists ?? real.googleLists() };
});

const MIN = 60_000;
const emptyGoogle = (): GoogleLists => ({ events: [], tasks: [], mailConnected: false, unread: 0, mail: [] });

let lists: { tareas: string; rutinas: string; reuniones: string; cobros: string };

beforeEach(() => {
  freshStore();
  google.lists = null;
  lists = {
    tareas: addList({ name: 'Tareas', type: 'tareas' }),
    rutinas: addList({ name: 'Rutinas', type: 'rutinas' }),
    reuniones: addList({ name: 'Reuniones', type: 'reuniones' }),
    cobros: addList({ name: 'Cobros', type: 'cobros' }),
  };
});
afterEach(() => vi.useRealTimers());

const task = (title: string, fields: Partial<Item> = {}) => addItem(lists.tareas, title, fields)!;
const routine = (title: string, fields: Partial<Item> = {}) => addItem(lists.rutinas, title, fields)!;

describe('the time and the date', () => {
  it.each([
    ['¿Qué hora es?', 'Son las 11:00.'],
    ['Brisel, ¿qué hora es?', 'Son las 11:00.'],
    ['oye, ¿qué hora es?', 'Son las 11:00.'],
    ['che prizel que hora es', 'Son las 11:00.'],
    ['¿Qué día es hoy?', 'Hoy es martes, 10 de marzo.'],
    ['que fecha es', 'Hoy es martes, 10 de marzo.'],
    ['hola', null],
    ['qué horas eran', null],
  ])('«%s» → %s', (q, a) => {
    expect(localAnswer(q)).toBe(a);
  });

  it('answers the time at 09:05 with two-digit hours', () => {
    vi.setSystemTime(new Date(2026, 2, 10, 9, 5));
    expect(localAnswer('que hora es')).toBe('Son las 09:05.');
  });
});

describe('the day', () => {
  it.each([
    ['qué tengo hoy', 'Hoy no tenés nada anotado.'],
    ['¿Qué tengo para mañana?', 'Mañana no tenés nada anotado.'],
    ['mi agenda', 'Hoy no tenés nada anotado.'],
    ['resumen del día', 'Hoy no tenés nada anotado.'],
  ])('with nothing due, «%s» → %s', (q, a) => {
    expect(localAnswer(q)).toBe(a);
  });

  it('lists the timed entries, the pending tasks (overdue ones only for today) and the habits left', () => {
    task('Llamar a Ana', { due: TODAY, time: '15:00' });
    task('Dentista', { due: TODAY, time: '09:30' });
    task('Pagar la luz', { due: '2026-03-08' });
    task('Comprar pan', { due: TODAY });
    task('Hecha', { due: TODAY, done: true, status: 'done' });
    task('Preparar informe', { due: TOMORROW });
    task('Reunión', { due: TOMORROW, time: '10:00' });
    routine('Tomar agua');
    routine('Leer', { log: [TODAY] });
    expect(localAnswer('qué tengo hoy')).toBe(
      'Hoy tenés estas cosas con hora: Dentista a las 09:30 y Llamar a Ana a las 15:00. ' +
        'Además, 2 tareas pendientes: Pagar la luz y Comprar pan. Además, te falta un hábito: Tomar agua.',
    );
    expect(localAnswer('que hay para manana')).toBe('Mañana tenés: Reunión a las 10:00. Además, una tarea pendiente: Preparar informe.');
  });

  it('counts more than four pending tasks and several habits', () => {
    for (const t of ['A', 'B', 'C', 'D', 'E']) task(t, { due: TODAY });
    routine('Tomar agua');
    routine('Leer');
    expect(localAnswer('qué me toca hoy')).toBe('Hoy 5 tareas pendientes: A, B, C y D y más. Además, te faltan 2 hábitos: Tomar agua y Leer.');
  });

  it('adds the calendar events and the tasks of the Google services', () => {
    google.lists = {
      ...emptyGoogle(),
      events: [
        { title: 'Feriado', allDay: true, day: '2026-03-09', endDay: TODAY, time: '' },
        { title: 'Café', allDay: false, day: TODAY, endDay: TODAY, time: '08:00' },
      ],
      tasks: [
        { title: 'Vieja', done: false, due: '2026-03-01' },
        { title: 'Cerrada', done: true, due: TODAY },
      ],
    };
    expect(localAnswer('qué tengo hoy')).toBe('Hoy tenés: Café a las 08:00. Además, todo el día: Feriado. Además, una tarea pendiente: Vieja.');
  });
});

describe('what comes next', () => {
  it.each([
    [[['Dentista', TODAY, '09:30'], ['Llamar', TODAY, '11:00']], 'Lo próximo es Llamar, hoy a las 11:00.'],
    [[['Dentista', TODAY, '10:59'], ['Cena', TOMORROW, '21:00']], 'Lo próximo es Cena, mañana a las 21:00.'],
    [[['Viaje', '2026-03-13', '07:15']], 'Lo próximo es Viaje, 13/03 a las 07:15.'],
    [[['Dentista', TODAY, '09:30']], 'No tenés nada con hora por delante.'],
  ])('%j → %s', (entries, a) => {
    for (const [title, due, time] of entries) task(title!, { due, time });
    expect(localAnswer('¿qué sigue?')).toBe(a);
    expect(localAnswer('cuál es mi próxima reunión')).toBe(a);
  });
});

describe('what is left of a focus block or a timer', () => {
  const running = (ms: number) => ({ endAt: T0 + ms, left: null });

  it.each([
    [{ phase: 'focus', ...running(7 * MIN + 5_000) }, [], 'Del bloque de enfoque quedan 7 minutos y 05 segundos.'],
    [{ phase: 'break', endAt: 0, left: 90_000 }, [], 'Del descanso quedan 1 minutos y 30 segundos.'],
    [{ phase: 'focus', ...running(65 * MIN) }, [], 'Del bloque de enfoque quedan 1 hora, 5 minutos y 00 segundos.'],
    [
      { phase: 'idle' },
      [
        { id: 'a', name: 'Fideos', total: 8 * MIN, ...running(8 * MIN), done: false },
        { id: 'b', name: 'Té', total: MIN, endAt: T0, left: null, done: true },
        { id: 'c', name: 'Horno', total: 90 * MIN, endAt: 0, left: 61 * MIN, done: false },
      ],
      'Fideos: 08:00. Horno: 1:01:00.',
    ],
    [{ phase: 'idle' }, [], 'No hay nada corriendo ahora.'],
  ] as const)('%j with timers %j → %s', (focus, timers, a) => {
    appStore.setState({ focus: { ...idleFocus(), ...focus }, timers: [...timers] });
    expect(localAnswer('¿cuánto falta?')).toBe(a);
    expect(localAnswer('cómo va el temporizador')).toBe(a);
  });
});

describe('habits', () => {
  it('without routines asks to create one', () => {
    expect(localAnswer('cómo voy con el agua')).toBe('Todavía no tenés hábitos. Creá uno en Rutinas.');
  });

  it.each([
    ['cómo voy con el agua', 'Tomar agua: 3 de 8 vasos. Racha de 2 días.'],
    ['como voy con los vasos', 'Tomar agua: 3 de 8 vasos. Racha de 2 días.'],
    ['¿cómo voy con mis páginas?', 'Leer: hecho. Racha de 1 día.'],
    ['cómo voy con la lectura', 'Tomar agua: 3 de 8 vasos y Leer: hecho.'],
    ['mis hábitos', 'Tomar agua: 3 de 8 vasos y Leer: hecho.'],
    ['cómo voy', 'Tomar agua: 3 de 8 vasos y Leer: hecho.'],
  ])('«%s» → %s', (q, a) => {
    routine('Tomar agua', { goal: 8, unit: 'vasos', counts: { [TODAY]: 3 }, log: ['2026-03-09', '2026-03-08'] });
    routine('Leer', { log: [TODAY] });
    expect(localAnswer(q)).toBe(a);
  });

  it('a habit without a unit and not done today is pending', () => {
    routine('Meditar', { goal: 1 });
    expect(localAnswer('como voy con meditacion')).toBe('Meditar: pendiente. Racha de 0 días.');
  });
});

describe('the week', () => {
  it('is quiet with nothing due', () => {
    expect(weekSummary(T0)).toBe('Semana tranquila: no tenés nada que venza en estos días.');
    expect(localAnswer('¿qué tengo esta semana?')).toBe('Semana tranquila: no tenés nada que venza en estos días.');
  });

  it('tells what was left, what falls due, meetings, payments and last week’s habits', () => {
    task('Informe', { due: '2026-03-05' });
    task('Entregado', { due: '2026-03-06', done: true, status: 'done' });
    task('Enviar', { due: '2026-03-14' });
    task('Llamar', { due: '2026-03-12', time: '10:00' });
    task('Más adelante', { due: '2026-03-16' });
    addItem(lists.reuniones, 'Daily', { due: TOMORROW, time: '09:00' });
    addItem(lists.reuniones, 'Retro', { due: '2026-03-13', done: true, status: 'done' });
    addItem(lists.cobros, 'Factura marzo', { due: '2026-03-13', client: 'Cliente' });
    routine('Tomar agua', { log: ['2026-03-02', '2026-03-03', '2026-03-04'] });
    routine('Correr', { log: ['2026-03-08', '2026-03-09'] });
    routine('Leer', { log: ['2026-03-09'] });
    const text =
      'Quedó una tarea pendiente de la semana pasada. ' +
      'Esta semana vencen 2 tareas; la más cercana es «Llamar», el jueves. ' +
      'Tenés 2 reuniones y un cobro. El cobro vence el viernes: «Cliente». ' +
      'Hábitos de la semana pasada: «Tomar agua», 3 de 7 días y «Correr», 1 de 7 días.';
    expect(weekSummary(T0)).toBe(text);
    expect(localAnswer('resumen de la semana')).toBe(text);
  });

  it.each([
    [['A', 'B'], [], 'Quedaron 2 tareas pendientes de la semana pasada.'],
    [[], [['Pago', '', TOMORROW]], 'Tenés un cobro. El cobro vence mañana: «Pago».'],
    [[], [['Luz', '', '2026-03-15'], ['Gas', 'Metrogas', TODAY]], 'Tenés 2 cobros. El primero vence hoy: «Metrogas».'],
  ])('left %j, payments %j → %s', (left, payments, a) => {
    for (const t of left) task(t, { due: '2026-03-03' });
    for (const [title, client, due] of payments) addItem(lists.cobros, title!, { client, due });
    expect(weekSummary(T0)).toBe(a);
  });

  it('one task due this week', () => {
    task('Enviar', { due: TOMORROW });
    expect(weekSummary(T0)).toBe('Esta semana vence una tarea: «Enviar», mañana.');
  });
});

describe('shared news', () => {
  function share(fields: Partial<Share> & Pick<Share, 'kind' | 'localId' | 'title'>): void {
    putRecord('shares', { id: 'sh' + Math.random(), mine: true, sid: 's1', role: 'owner', status: 'active', createdAt: T0, updatedAt: T0, ...fields } as Share);
  }

  function withNews(): void {
    const bought = task('Pan').id;
    const added = task('Leche').id;
    const gone = task('Huevos').id;
    deleteItem(gone);
    const note = addNote({ title: 'Ideas' });
    share({
      kind: 'list',
      localId: lists.tareas,
      title: 'Compras',
      news: {
        [bought]: { by: 'Ana López', at: T0 },
        [added]: { by: 'Ana López', at: T0, add: true },
        [gone]: { by: 'Ana López', at: T0 },
        [lists.tareas]: { by: 'Beto', at: T0 },
      },
    });
    share({ kind: 'note', localId: note, title: 'Ideas', news: { [note]: { by: 'Beto', at: T0 } } });
    share({ kind: 'item', localId: bought, title: 'Pan', status: 'left', news: { [bought]: { by: 'Carla', at: T0 } } });
  }

  it('finds none without news', () => {
    expect(sharedNewsLine()).toBe('');
    expect(localAnswer('¿qué cambió?')).toBe('No hay cambios nuevos en lo compartido.');
    expect(localAnswer('¿qué cambió Ana?')).toBe('No hay cambios nuevos de Ana en lo compartido.');
  });

  it('tells each author’s changes of live records in active shares', () => {
    withNews();
    const all = 'Ana López cambió una tarea y agregó una en «Compras». Beto cambió la lista en «Compras» y editó la nota «Ideas».';
    expect(sharedNewsAnswer()).toBe(all);
    expect(sharedNewsLine()).toBe('En lo compartido hay 4 cambios nuevos de Ana López y Beto.');
    expect(localAnswer('novedades en lo compartido')).toBe(all);
    expect(localAnswer('qué hay de nuevo')).toBe(all);
    expect(localAnswer('¿Qué cambió Ana?')).toBe('Ana López cambió una tarea y agregó una en «Compras».');
    expect(localAnswer('qué hizo ana lopez en lo compartido')).toBe('Ana López cambió una tarea y agregó una en «Compras».');
    expect(localAnswer('qué cambió Carla')).toBe('No hay cambios nuevos de Carla en lo compartido.');
    expect(localAnswer('qué cambió en lo compartido')).toBe(all);
    expect(localAnswer('qué cambió algo')).toBeNull();
  });

  it('counts several additions, with the word «tareas» only when nothing was changed', () => {
    const a = task('Pan').id;
    const b = task('Leche').id;
    share({ kind: 'list', localId: lists.tareas, title: 'Compras', news: { [a]: { by: 'Ana', at: T0, add: true }, [b]: { by: 'Ana', at: T0, add: true } } });
    expect(sharedNewsAnswer('ana')).toBe('Ana agregó 2 tareas en «Compras».');
    expect(sharedNewsLine()).toBe('En lo compartido hay 2 cambios nuevos de Ana.');
  });

  it('the daily summary carries the day and the news', () => {
    vi.setSystemTime(new Date(2026, 2, 10, 9, 0));
    withNews();
    reminderTick(localSummaryTexts);
    expect(state().notifs[0]).toMatchObject({
      id: 'digest|' + TODAY,
      body: 'Hoy no tenés nada anotado. En lo compartido hay 4 cambios nuevos de Ana López y Beto.',
    });
  });

  it('on Monday the weekly summary carries the week and the news', () => {
    vi.setSystemTime(new Date(2026, 2, 9, 8, 30));
    withNews();
    task('Enviar', { due: '2026-03-11' });
    reminderTick(localSummaryTexts);
    expect(state().notifs.map((n) => [n.id, n.body])).toEqual([
      ['week|2026-03-09', 'Esta semana vence una tarea: «Enviar», el miércoles. En lo compartido hay 4 cambios nuevos de Ana López y Beto.'],
    ]);
  });
});

describe('mail, while the Google mail service is connected', () => {
  it.each([
    [2, ['Ana', 'Beto', 'Ana', 'Carla', 'Dani'], 'Tenés 2 correos sin leer. Los últimos son de Ana, Beto y Carla.'],
    [1, [], 'Tenés 1 correo sin leer.'],
    [0, [], 'No tenés correos sin leer.'],
  ])('%i unread from %j → %s', (unread, from, a) => {
    google.lists = { ...emptyGoogle(), mailConnected: true, unread, mail: from.map((f) => ({ from: f })) };
    expect(localAnswer('¿cuántos correos tengo?')).toBe(a);
  });

  it('is no question without the service', () => {
    expect(localAnswer('¿tengo correos nuevos?')).toBeNull();
  });
});

describe('the order of the rules', () => {
  it.each([
    ['qué hora es y qué día es', 'Son las 11:00.'],
    ['resumen de la semana y qué tengo hoy', 'Semana tranquila: no tenés nada que venza en estos días.'],
    ['qué tengo hoy, qué sigue', 'Hoy no tenés nada anotado.'],
    ['qué sigue y cuánto falta', 'No tenés nada con hora por delante.'],
    ['cuánto falta y cómo voy con el agua', 'No hay nada corriendo ahora.'],
    ['cómo voy con el agua y qué cambió', 'Todavía no tenés hábitos. Creá uno en Rutinas.'],
  ])('«%s» → %s', (q, a) => {
    expect(localAnswer(q)).toBe(a);
  });
});

describe('Spanish joins and day words', () => {
  it.each([
    [[], ''],
    [['pan'], 'pan'],
    [['pan', 'leche'], 'pan y leche'],
    [['pan', 'leche', 'huevos'], 'pan, leche y huevos'],
  ])('%j → «%s»', (parts, a) => {
    expect(joinSpanish(parts)).toBe(a);
  });

  it.each([
    [TODAY, 'hoy'],
    [TOMORROW, 'mañana'],
    ['2026-03-12', 'el jueves'],
    ['2026-03-15', 'el domingo'],
    ['2026-03-09', 'el lunes'],
  ])('%s → %s', (date, a) => {
    expect(dayWord(date, TODAY)).toBe(a);
  });
});
