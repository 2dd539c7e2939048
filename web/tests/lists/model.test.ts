import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { setClock } from '../../src/lib/clock';
import { LIST_TYPES } from '../../src/model/constants';
import { newItem } from '../../src/model/item';
import type { Item, ListType } from '../../src/model/types';
import { amountText, habitMeter, itemChips } from '../../src/views/lists/chips';
import { amountFromInput, amountInputText, goalFromInput, sheetFields } from '../../src/views/lists/fields';
import { makeFileLink, providerLabel } from '../../src/views/lists/fileLinks';
import { emptyListText, listEyebrow, listSections, passesListFilter, passesTaskFilter, summaryTiles } from '../../src/views/lists/listModel';
import { matchRange, menuPlace } from '../../src/views/lists/clientMenu';

// Wednesday 2025-06-11, noon.
const T0 = new Date(2025, 5, 11, 12).getTime();
const TODAY = '2025-06-11';
const YESTERDAY = '2025-06-10';
beforeEach(() => setClock(() => T0));
afterEach(() => setClock(null));

let n = 0;
function item(fields: Partial<Item> = {}): Item {
  return newItem({ id: 'i' + ++n, listId: 'l1', title: 'Algo', createdAt: T0, updatedAt: T0, ...fields });
}

describe('sheet fields per list type', () => {
  const want: Record<ListType, string[]> = {
    tareas: ['Hora', 'Prioridad', 'Aviso', 'Repetir'],
    recordatorios: ['Hora', 'Aviso', 'Repetir'],
    reuniones: ['Hora', 'Enlace', 'Participantes', 'Aviso'],
    rutinas: ['Repetir', 'Meta por día', 'Aviso', 'Esta semana'],
    alimentacion: ['Hora', 'Comida'],
    trabajos: ['Hora', 'Prioridad', 'Cliente', 'Aviso'],
    cobros: ['Monto', 'Cliente', 'Aviso'],
    economia: ['Monto', 'Tipo', 'Categoría'],
    personalizada: ['Prioridad'],
  };
  it.each(LIST_TYPES)('%s', (type) => expect(sheetFields(type).map((f) => f.label)).toEqual(want[type]));
  it('the routine nudge is its own field, not the reminder', () => {
    expect(sheetFields('rutinas').map((f) => f.key)).toEqual(['repeat', 'goal', 'nudge', 'week']);
  });
  it.each([['7', 7], ['0', 1], ['900', 500], ['abc', 1], ['', 1], ['2.6', 3]])('goal %j → %i', (text, goal) => expect(goalFromInput(text)).toBe(goal));
  it.each([
    ['', null], [' 12,5 ', 12.5], ['-3', -3], ['abc', undefined], ['1.500', 1500], ['$ 1.234.567,89', 1234567.89], ['12.5', 12.5], ['1,2,3', undefined],
  ])('amount %j → %s', (text, amount) => expect(amountFromInput(text)).toBe(amount));
  it.each([1.234, 1500, -0.5])('the amount field shows %s so that reading it back gives the same amount', (amount) =>
    expect(amountFromInput(amountInputText(amount))).toBe(amount),
  );
});

describe('row chips', () => {
  const chips = (type: ListType, fields: Partial<Item>) => itemChips(item(fields), type).map((c) => [c.text, c.tone ?? null]);

  it.each([
    [{ due: YESTERDAY }, 'Vencido · Ayer', 'late'],
    [{ due: TODAY }, 'Vence hoy', 'today'],
    [{ due: YESTERDAY, done: true }, 'Cobrado', 'ok'],
  ])('payment %j', (fields, text, tone) => expect(chips('cobros', fields)[0]).toEqual([text, tone]));

  it('a task shows date, "En curso", priority, subtasks and files in that order', () => {
    const got = chips('tareas', {
      due: TODAY, time: '09:30', status: 'doing', prio: 3,
      subs: [{ t: 'a', done: true }, { t: 'b', done: false }],
      files: [{ provider: 'gdrive', name: 'x', kind: 'file', url: 'https://drive.google.com/x' }],
    });
    expect(got).toEqual([['Hoy · 09:30', 'today'], ['En curso', null], ['Urgente', null], ['1/2', null], ['1', null]]);
  });

  it('a meeting shows only date, call and people; a done meeting due today is not styled as today', () => {
    expect(chips('reuniones', { due: TODAY, time: '10:00', link: 'https://meet.example/x', people: 4, prio: 3 })).toEqual([
      ['Hoy · 10:00', 'today'], ['Videollamada', null], ['4', null],
    ]);
    expect(chips('reuniones', { due: TODAY, done: true })).toEqual([['Hoy', null]]);
  });

  it('a routine shows its repeat, its streak and the week strip with today marked', () => {
    const c = itemChips(item({ repeat: '', log: [YESTERDAY, '2025-06-09'] }), 'rutinas');
    expect(c.slice(0, 2).map((x) => x.text)).toEqual(['Sin repetir', '2 días']);
    const week = c[2]!.week!;
    expect(week.map((d) => d.letter).join('')).toBe('LMMJVSD');
    expect(week.map((d) => d.lit)).toEqual([true, true, false, false, false, false, false]);
    expect(week.findIndex((d) => d.today)).toBe(2);
  });

  it('a meal shows its meal or "Comida", then the time', () => {
    expect(chips('alimentacion', { time: '13:00' })).toEqual([['Comida', null], ['13:00', null]]);
  });

  it.each([
    ['cobros', { amount: 1234.6 }, '$ 1.235'],
    ['economia', { amount: 1000, kind: 'in' }, '+ 1.000'],
    ['economia', { amount: 250, kind: 'out' }, '\u2212 250'],
    ['economia', { amount: null }, ''],
    ['tareas', { amount: 5 }, ''],
  ] as const)('amount of %s %j', (type, fields, text) => expect(amountText(item(fields), type)).toBe(text));
});

describe('routine progress', () => {
  it('goal 3: 0/3, three pips, a plus of 1; logged today hides the plus and lights every pip', () => {
    expect(habitMeter(item({ goal: 3, unit: 'vasos' }))).toMatchObject({ text: '0/3 vasos', pips: 3, lit: 0, step: 1, canBump: true });
    expect(habitMeter(item({ goal: 3, counts: { [TODAY]: 2 } }))).toMatchObject({ text: '2/3', lit: 2 });
    expect(habitMeter(item({ goal: 3, log: [TODAY] }))).toMatchObject({ text: '3/3', lit: 3, canBump: false });
  });
  it('goal 30 steps by 5 and shows 12 pips; goal 1 shows no meter', () => {
    expect(habitMeter(item({ goal: 30, counts: { [TODAY]: 15 } }))).toMatchObject({ pips: 12, lit: 6, step: 5 });
    expect(habitMeter(item({ goal: 1 }))).toBeNull();
  });
});

describe('list view data', () => {
  const economy = [item({ kind: 'in', amount: 1000, done: true }), item({ kind: 'out', amount: 250 }), item({ kind: 'out', amount: null })];

  it('economy tiles sum every live item whatever the filter', () => {
    expect(summaryTiles('economia', economy)).toEqual([
      { label: 'Ingresos', value: '$ 1.000' },
      { label: 'Gastos', value: '$ 250' },
      { label: 'Balance', value: '$ 750' },
    ]);
  });

  it('payment and routine tiles', () => {
    expect(summaryTiles('cobros', [item({ amount: 100 }), item({ amount: 40, done: true }), item({ amount: Number.NaN })]).map((t) => t.value)).toEqual(['$ 100', '$ 40']);
    expect(summaryTiles('rutinas', [item({ log: [TODAY, YESTERDAY] }), item({ log: [] })])).toEqual([
      { label: 'Hechas hoy', value: '1 de 2' },
      { label: 'Mejor racha', value: '2 días' },
    ]);
    expect(summaryTiles('rutinas', [])).toEqual([]);
  });

  it('"Hoy" keeps what was done today for today and hides what was done yesterday for yesterday', () => {
    expect(passesListFilter(item({ due: TODAY, done: true }), 'tareas', 'today')).toBe(true);
    expect(passesListFilter(item({ due: YESTERDAY, done: true }), 'tareas', 'today')).toBe(false);
    expect(passesListFilter(item({ due: YESTERDAY }), 'tareas', 'today')).toBe(true);
    expect(passesListFilter(item({ due: null }), 'tareas', 'today')).toBe(false);
  });

  it('a routine is done by its log, not its flag', () => {
    expect(passesListFilter(item({ done: true, log: [] }), 'rutinas', 'done')).toBe(false);
    expect(passesListFilter(item({ done: false, log: [TODAY] }), 'rutinas', 'done')).toBe(true);
  });

  it('status lists: three sections, "Hecho" only when it has items; open items by date, undated last', () => {
    const a = item({ due: '2025-06-20' });
    const b = item({ due: null });
    const c = item({ due: '2025-06-12', time: '10:00' });
    const d = item({ due: '2025-06-12', time: '' });
    const secs = listSections('tareas', [a, b, c, d]);
    expect(secs.map((s) => [s.title, s.add])).toEqual([['Por hacer', 'todo'], ['En curso', 'doing']]);
    expect(secs[0]!.items).toEqual([d, c, a, b]);
    expect(listSections('tareas', [item({ status: 'done', done: true })]).map((s) => s.title)).toEqual(['Por hacer', 'En curso', 'Hecho']);
  });

  it('other lists: open and done sections with their own headings, latest done first', () => {
    const old = item({ done: true, updatedAt: 1 });
    const recent = item({ done: true, updatedAt: 2 });
    const secs = listSections('cobros', [old, item(), recent]);
    expect(secs.map((s) => s.title)).toEqual(['Por cobrar', 'Cobrados']);
    expect(secs[1]!.items).toEqual([recent, old]);
    expect(listSections('economia', [item()]).map((s) => s.title)).toEqual(['Próximos pagos']);
  });

  it.each([['reunión', 'Agregá tu primera reunión.'], ['cobro', 'Agregá tu primer cobro.'], ['tarea', 'Agregá tu primera tarea.']])('empty text for %s', (noun, text) =>
    expect(emptyListText(noun)).toBe(text),
  );

  it('eyebrow', () => {
    expect(listEyebrow({ name: 'Cobros', type: 'cobros' })).toBe('Monto, cliente y vencimiento');
    expect(listEyebrow({ name: 'Clientes', type: 'cobros' })).toBe('Cobros · Monto, cliente y vencimiento');
  });

  it('all tasks: an undated open task passes only "Pendientes"; the week includes overdue', () => {
    const undated = item();
    expect(['today', 'week', 'all', 'done'].map((f) => passesTaskFilter(undated, f))).toEqual([false, false, true, false]);
    const overdue = item({ due: '2025-05-01' });
    expect(['today', 'week', 'all'].map((f) => passesTaskFilter(overdue, f))).toEqual([true, true, true]);
    const inAWeek = item({ due: '2025-06-18' });
    expect(['today', 'week'].map((f) => passesTaskFilter(inAWeek, f))).toEqual([false, true]);
    expect(passesTaskFilter(item({ due: '2025-06-19' }), 'week')).toBe(false);
  });
});

describe('file links', () => {
  it('a schemeless Google spreadsheet address', () => {
    expect(makeFileLink('docs.google.com/spreadsheets/d/x')).toEqual({ provider: 'gdrive', kind: 'sheet', name: 'x', url: 'https://docs.google.com/spreadsheets/d/x' });
  });
  it.each([
    ['https://www.dropbox.com/s/abc/Foto%20playa.JPG?dl=0', '', 'dropbox', 'image', 'Foto playa.JPG'],
    ['HTTP://1drv.ms/w/s!abc', 'Informe.docx', 'onedrive', 'fileText', 'Informe.docx'],
    ['contoso.sharepoint.com/', '', 'onedrive', 'file', 'contoso.sharepoint.com'],
    ['https://example.com/a/%E0%A4%A', '', 'icloud', 'file', '%E0%A4%A'],
    ['https://notgoogle.com/x.csv', '', 'icloud', 'sheet', 'x.csv'],
    ['https://exa mple.com/y', '', 'icloud', 'file', 'y'],
  ])('%s', (url, name, provider, kind, label) => expect(makeFileLink(url, name)).toMatchObject({ provider, kind, name: label }));
  it('a blank address makes nothing; the iCloud label only for iCloud addresses', () => {
    expect(makeFileLink('   ')).toBeNull();
    expect(providerLabel(makeFileLink('https://www.icloud.com/iclouddrive/x')!)).toBe('iCloud Drive');
    expect(providerLabel(makeFileLink('https://example.com/x')!)).toBe('Enlace');
  });
});

describe('client menu', () => {
  it('finds the typed text ignoring accents and case', () => {
    expect(matchRange('José Pérez', 'perez')).toEqual([5, 10]);
    expect(matchRange('Ana', 'x')).toBeNull();
    expect(matchRange('Ana', '  ')).toBeNull();
  });
  it('stands below, or above when the room below is short and the room above larger', () => {
    expect(menuPlace({ top: 100, bottom: 130, left: 20, width: 200 }, 400, 800)).toEqual({ up: false, width: 260, maxHeight: 320 });
    expect(menuPlace({ top: 600, bottom: 630, left: 200, width: 400 }, 500, 800)).toEqual({ up: true, width: 292, maxHeight: 320 });
    expect(menuPlace({ top: 40, bottom: 70, left: 0, width: 300 }, 1000, 200).maxHeight).toBe(120);
  });
});
