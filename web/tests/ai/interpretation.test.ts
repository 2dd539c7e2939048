import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { extractJson, interpret, interpreterContext, parseInterpretation } from '../../src/ai';
import { addItem, addList } from '../../src/store/actions';
import { answerWith, calls } from './fakeBridge';
import { conn, reset } from './setup';

vi.mock('../../src/bridge/host', async (importOriginal) => ({ ...(await importOriginal<object>()), ...(await import('./fakeBridge')) }));

beforeEach(() => reset({ gemini: conn('gemini-2.5-flash-lite', 'gemini-2.5-flash') }));
afterEach(() => vi.useRealTimers());

const SAID = 'lo que dije';
const parse = (answer: unknown) => parseInterpretation(typeof answer === 'string' ? answer : JSON.stringify(answer), 'gemini', SAID);
const command = (value: object) => ({ kind: 'command', command: value });
const unknown = command({ kind: 'unknown', text: SAID });
const reply = (text: string) => ({ kind: 'reply', text, provider: 'gemini' });

describe('extractJson', () => {
  it.each([
    ['```json\n{"kind":"organize"}\n```', { kind: 'organize' }],
    ['Acá va: {"a":{"b":1}} ¡listo!', { a: { b: 1 } }],
    ['sin llaves', undefined],
    ['{roto', undefined],
    ['{"a":1', undefined],
    ['} al revés {', undefined],
  ])('%j', (text, value) => expect(extractJson(text)).toEqual(value));
});

describe('parseInterpretation', () => {
  it.each<[string, unknown, unknown]>([
    ['an order', { kind: 'task', title: 'Pagar luz', due: '2026-03-11', time: '09:00', list: 'lm7x2k9ab' },
      command({ kind: 'task', title: 'Pagar luz', due: '2026-03-11', time: '09:00', list: 'lm7x2k9ab' })],
    ['a task without due or time', { kind: 'task', title: 'Pan' }, command({ kind: 'task', title: 'Pan', due: null, time: '' })],
    ['an hour of one digit', { kind: 'reminder', title: 'Té', due: '2026-03-11', time: '9:05' },
      command({ kind: 'reminder', title: 'Té', due: '2026-03-11', time: '09:05' })],
    ['a reply', { kind: 'reply', text: '  Tenés dos cosas.  ' }, reply('Tenés dos cosas.')],
    ['a reply without text', { kind: 'reply' }, reply('')],
    ['an object without kind', '{"title":"x"}', reply('{"title":"x"}')],
    ['a share without recipient', { kind: 'share', what: 'Súper', to: '  ' }, reply('¿Con quién lo querés compartir?')],
    ['a share with odd type and role', { kind: 'share', what: 'w'.repeat(200), type: 'folder', to: ' Ana ', role: 'admin' },
      command({ kind: 'share', what: 'w'.repeat(120), type: null, to: 'Ana', role: 'edit' })],
    ['a long recipient after spaces', { kind: 'share', what: ' Súper', to: '   ' + 'b'.repeat(70), role: 'view' },
      command({ kind: 'share', what: 'Súper', type: null, to: 'b'.repeat(60), role: 'view' })],
    ['a view of a list', { kind: 'view', view: 'list:lm7x2k9ab', label: 'Súper' }, command({ kind: 'view', view: 'list:lm7x2k9ab', label: 'Súper' })],
    ['a habit without amount', { kind: 'habit', query: 'agua' }, command({ kind: 'habit', query: 'agua', amount: 0 })],
  ])('%s', (_name, answer, expected) => expect(parse(answer)).toEqual(expected));

  it.each<[string, unknown]>([
    ['the local-only quiet kind', { kind: 'quiet', minutes: 30 }],
    ['ask', { kind: 'ask', text: '¿qué?' }],
    ['unknown', { kind: 'unknown', text: 'x' }],
    ['a made-up kind', { kind: 'deleteAll' }],
    ['a kind that is not text', { kind: 5 }],
    ['an impossible date', { kind: 'task', title: 'x', due: '2026-02-30' }],
    ['a date in another format', { kind: 'reminder', title: 'x', due: '11/03/2026', time: '10:00' }],
    ['a reminder without date', { kind: 'reminder', title: 'x', time: '10:00' }],
    ['an impossible time', { kind: 'task', title: 'x', time: '25:00' }],
    ['a title that is not text', { kind: 'task', title: ['x'] }],
    ['an empty title', { kind: 'task', title: '   ' }],
    ['a list id that is not one', { kind: 'task', title: 'x', list: '../../etc' }],
    ['minutes as text', { kind: 'timer', minutes: '10', name: '' }],
    ['negative minutes', { kind: 'timer', minutes: -5, name: '' }],
    ['endless minutes', '{"kind":"focus","minutes":1e400,"task":""}'],
    ['a negative habit amount', { kind: 'habit', query: 'agua', amount: -3 }],
    ['an unknown view', { kind: 'view', view: 'javascript:alert(1)', label: 'x' }],
    ['an e-mail without recipient', { kind: 'email', about: 'x' }],
  ])('%s becomes an order not understood', (_name, answer) => expect(parse(answer)).toEqual(unknown));

  it('cuts prose to 600 characters and long titles to the item limit', () => {
    const prose = parse('  ' + 'a'.repeat(700) + '  ');
    expect(prose).toEqual(reply('a'.repeat(600)));
    const task = parse({ kind: 'task', title: 't'.repeat(900) });
    expect(task).toMatchObject({ command: { title: 't'.repeat(500) } });
  });
});

describe('interpret', () => {
  it('sends the context and the sentence and reads the answer', async () => {
    const tasks = addList({ name: 'Tareas', type: 'tareas' });
    const habits = addList({ name: 'Rutinas', type: 'rutinas' });
    addItem(tasks, 'Pagar luz', { due: '2026-03-09' });
    addItem(tasks, 'Llamar a Ana', { due: '2026-03-10', time: '16:00' });
    addItem(tasks, 'Dentista', { due: '2026-03-10', time: '08:15' });
    addItem(tasks, 'Hecho', { due: '2026-03-10', done: true });
    addItem(tasks, 'Más adelante', { due: '2026-03-20' });
    addItem(habits, 'Tomar agua');
    answerWith(() => '{"kind":"note","text":"Comprar pan"}');

    const got = await interpret('anotá comprar pan');

    expect(got).toEqual({ ok: true, value: command({ kind: 'note', text: 'Comprar pan' }) });
    const req = calls[0]!.args.req;
    expect(req).toMatchObject({ json: true, max_tokens: 500 });
    expect(req.system.split('\n')).toHaveLength(17);
    expect(req.prompt.split('\n').slice(1)).toEqual([
      `Listas: Tareas [${tasks}], Rutinas [${habits}].`,
      'Hábitos: Tomar agua.',
      'Pendientes para hoy o vencidos: Pagar luz (vencido); Llamar a Ana; Dentista.',
      'Agenda de hoy: 08:15 Dentista; 16:00 Llamar a Ana.',
      '',
      'Pedido: anotá comprar pan',
    ]);
    expect(req.prompt.split('\n')[0]).toMatch(/^Fecha y hora: martes, 10 de marzo de 2026, 09:30 a. m. \(2026-03-10\)\.$/);
  });

  it('an empty record set says so', () => {
    expect(interpreterContext().split('\n').slice(1)).toEqual([
      'Listas: ninguna.',
      'Hábitos: ninguno.',
      'Pendientes para hoy o vencidos: ninguno.',
      'Agenda de hoy: nada.',
    ]);
  });

  it('passes a routing failure on', async () => {
    answerWith(() => Promise.reject('OFFLINE'));
    expect(await interpret('hola')).toEqual({ ok: false, error: 'OFFLINE' });
  });
});
