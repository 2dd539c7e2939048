// Typed orders run end to end: outcome, bubble and what changed in the store.
import { answers, calls, commandsCalled, resetHost } from './fakeHost';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { run } from '../../src/assistant/pipeline';
import { execute } from '../../src/assistant/executor';
import { addItem } from '../../src/store/actions';
import { createContact } from '../../src/contacts/contactActions';
import { appStore } from '../../src/store/appStore';
import { answerScreenRequests } from '../../src/popup/menus';
import { freshStore, items, state, T0, TODAY, TOMORROW, withLists } from './fixture';

let ids: ReturnType<typeof withLists>;
const FAILURES = ['No encontré', 'No pude', 'No disponible'];

beforeEach(() => {
  resetHost();
  freshStore();
  ids = withLists();
});
afterEach(() => vi.useRealTimers());
// The main window shows the palette and the dialogs the features ask for.
beforeEach(() => answerScreenRequests());

const latest = () => items().sort((a, b) => a.createdAt - b.createdAt).at(-1)!;

describe('typed orders', () => {
  it.each([
    {
      order: 'anotá comprar pan',
      word: 'Anotado',
      detail: 'Comprar pan · en Tareas',
      check: () => expect(latest()).toMatchObject({ listId: ids.tareas, title: 'Comprar pan', due: null, time: '', remind: 'none' }),
    },
    {
      order: 'recordame mañana a las 9 llamar al dentista',
      word: 'Listo',
      detail: 'Llamar al dentista · mañana a las 09:00',
      check: () =>
        expect(latest()).toMatchObject({ listId: ids.recordatorios, title: 'Llamar al dentista', due: TOMORROW, time: '09:00', remind: 'A la hora' }),
    },
    {
      // Titled with the first 60 characters; the body keeps the whole text, "&", "<" and ">" escaped.
      order: "nota: precios viejos y nuevos de la verdulería de Ana's, para <b>comparar</b> & elegir",
      word: 'Guardado',
      detail: 'Nota nueva',
      check: () =>
        expect(Object.values(state().data.notes)[0]).toMatchObject({
          title: "Precios viejos y nuevos de la verdulería de Ana's, para <b>c",
          html: "<p>Precios viejos y nuevos de la verdulería de Ana's, para &lt;b&gt;comparar&lt;/b&gt; &amp; elegir</p>",
        }),
    },
    {
      order: 'nota: pan',
      word: 'Guardado',
      detail: 'Nota nueva',
      check: () => expect(Object.values(state().data.notes)[0]).toMatchObject({ title: 'Pan', html: '<p>Pan</p>' }),
    },
    {
      order: 'temporizador de 8 min para los fideos',
      word: 'Temporizador',
      detail: '8 min · Fideos',
      check: () => expect(state().timers[0]).toMatchObject({ name: 'Fideos', total: 8 * 60_000, endAt: T0 + 8 * 60_000 }),
    },
    {
      order: 'enfocate 200 minutos en comprar',
      word: 'Enfocado',
      detail: '120 min · Comprar',
      prepare: () => addItem(ids.tareas, 'Comprar pan'),
      check: () => expect(state().focus).toMatchObject({ phase: 'focus', len: 120, taskId: latest().id, endAt: T0 + 120 * 60_000 }),
    },
    {
      order: 'terminá el enfoque',
      word: 'Listo',
      detail: 'Enfoque terminado',
      prepare: () => appStore.setState((s) => ({ focus: { ...s.focus, phase: 'focus', endAt: T0 + 1000 } })),
      check: () => expect(state().focus.phase).toBe('idle'),
    },
    {
      order: 'sumá un vaso de agua',
      word: 'Sumado',
      detail: 'Tomar agua · 1/8 vasos',
      check: () => expect(items().find((i) => i.id === ids.agua)!.counts).toEqual({ [TODAY]: 1 }),
    },
    {
      order: 'no molestar hasta las 10',
      word: 'No molestar',
      detail: 'Hasta mañana a las 10:00. Los avisos te esperan en la campanita.',
      check: () => expect(state().settings.quietUntil).toBe(new Date(2026, 2, 11, 10, 0).getTime()),
    },
    {
      order: 'volvé a avisarme',
      word: 'Listo',
      detail: 'Vuelvo a avisarte de todo',
      prepare: () => appStore.setState((s) => ({ settings: { ...s.settings, quietUntil: T0 + 60_000 } })),
      check: () => expect(state().settings.quietUntil).toBe(0),
    },
    {
      order: 'abrí el canal #casa',
      word: 'No encontré',
      detail: 'No tenés un canal #casa.',
      check: () => expect(state().view).toBe(null),
    },
    {
      order: 'abrí #super-mercado',
      word: 'Abierto',
      detail: '#super-mercado',
      prepare: () => addItem(ids.tareas, 'Leche #super-mercado'),
      check: () => expect(state()).toMatchObject({ view: 'tag:super-mercado', hidden: false, collapsed: false }),
    },
    {
      order: 'abrí el calendario',
      word: 'Abierto',
      detail: 'Calendario',
      prepare: () => appStore.setState({ collapsed: true, hidden: true }),
      check: () => expect(state()).toMatchObject({ view: 'calendar', hidden: false, collapsed: false }),
    },
    {
      // Without an AI the draft opens empty for the user to write.
      order: 'escribile a ana@example.com sobre la reunión',
      word: 'Borrador',
      detail: 'Correo para ana@example.com: revisalo antes de enviar',
      check: () => expect(state().modal).toMatchObject({ type: 'email', to: 'ana@example.com', loading: false }),
    },
    {
      // In the desktop host the palette opens in the popup window, filtered with the query.
      order: 'buscá dentista',
      word: 'Buscando',
      detail: 'Dentista',
      prepare: () => appStore.setState({ hidden: true }),
      check: () => {
        expect(state()).toMatchObject({ palette: null, hidden: false });
        const sent = calls.find((c) => c.command === 'plugin:event|emit' && c.args.event === 'popup-open');
        expect(sent?.args.payload).toMatchObject({ kind: 'palette', q: 'Dentista' });
      },
    },
    {
      order: 'compartí la lista Tareas con Ana',
      word: 'No disponible',
      detail: 'Compartir todavía no está disponible en esta versión de Brisel.',
      check: () => expect(state().modal).toBe(null),
    },
    {
      order: 'no me molestes hasta el mediodía',
      word: 'No molestar',
      detail: 'Hasta las 12:00. Los avisos te esperan en la campanita.',
      check: () => expect(state().settings.quietUntil).toBe(new Date(2026, 2, 10, 12, 0).getTime()),
    },
    {
      // A contact called by the name the order gives gets the draft.
      order: 'escribile a marta que ya mandé los papeles',
      word: 'Borrador',
      detail: 'Correo para marta@estudio.com: revisalo antes de enviar',
      prepare: () => createContact({ first: 'Marta', email: 'Marta@Estudio.com' }),
      check: () => expect(state().modal).toMatchObject({ type: 'email', to: 'marta@estudio.com' }),
    },
    {
      order: 'ordená mi escritorio',
      word: 'No pude',
      detail: 'organize_preview: todavía no está disponible',
      check: () => expect(commandsCalled()).toEqual(['organize_preview']),
    },
  ])('«$order» → $word', async ({ order, word, detail, prepare, check }) => {
    prepare?.();
    const outcome = await run(order, 'bar');
    expect(outcome).toEqual({ ok: !FAILURES.includes(word), word, detail });
    expect(state().okFlash).toMatchObject({ word, detail });
    check();
  });

  it('without a list for tasks nor routines, the order says what is missing and adds nothing', async () => {
    freshStore();
    await expect(run('anotá comprar pan', 'bar')).resolves.toEqual({ ok: false, word: 'Sin lista', detail: 'Creá una lista de tareas primero.' });
    await expect(run('sumá un vaso de agua', 'bar')).resolves.toEqual({
      ok: false,
      word: 'No lo encontré',
      detail: 'No tenés un hábito para «vaso de agua». Crealo en Rutinas.',
    });
    expect(items()).toEqual([]);
  });

  it('a habit step that reaches the goal celebrates with the streak', async () => {
    const goal = addItem(ids.rutinas, 'Meditar')!;
    await expect(run('registrá meditar', 'bar')).resolves.toMatchObject({ word: '¡Meta!', detail: 'Meditar · racha de 1 día' });
    expect(items().find((i) => i.id === goal.id)).toMatchObject({ done: true, log: [TODAY] });
    // The celebration is not cut short by the outcome's own face.
    expect(state().moodFlash).toEqual({ mood: 'festeja', until: T0 + 3500 });
  });
});

describe('orders an AI answer may carry', () => {
  it.each([
    [{ kind: 'view', view: 'list:lnope', label: 'Compras' }, 'No encontré', 'No tenés una lista «Compras».'],
    [{ kind: 'view', view: 'agenda', label: 'Agenda' }, 'No encontré', 'Esa parte de Brisel no existe.'],
    [{ kind: 'dance' }, 'No entendí', ''],
    [{ kind: 'task', title: '   ', due: null, time: '' }, 'No entendí', ''],
  ])('%o → %s', async (command, word, detail) => {
    const before = state().data;
    await expect(execute(command as never)).resolves.toEqual({ ok: false, word, detail });
    expect(state().data).toBe(before);
    expect(state().view).toBe(null);
  });

  it('a named list that exists takes the task; an invalid date or time is dropped', async () => {
    await execute({ kind: 'task', title: 'Llamar', due: '2026-02-30x', time: '25:00', list: ids.recordatorios });
    expect(latest()).toMatchObject({ listId: ids.recordatorios, due: null, time: '', remind: 'none' });
  });

  it('quiet hours until a clock time without a date end today, or tomorrow when that time has passed', async () => {
    await execute({ kind: 'quiet', minutes: null, due: null, time: '18:30' });
    expect(state().settings.quietUntil).toBe(new Date(2026, 2, 10, 18, 30).getTime());
    await execute({ kind: 'quiet', minutes: null, due: null, time: '10:00' });
    expect(state().settings.quietUntil).toBe(new Date(2026, 2, 11, 10, 0).getTime());
  });

  it('quiet hours until the morning of a daylight-saving day end at that clock time', async () => {
    freshStore(new Date(2026, 2, 28, 23, 0).getTime());
    await run('no molestar hasta las 10', 'bar');
    expect(state().settings.quietUntil).toBe(new Date(2026, 2, 29, 10, 0).getTime());
    freshStore(new Date(2026, 9, 24, 23, 0).getTime());
    await run('no molestar hasta las 10', 'bar');
    expect(state().settings.quietUntil).toBe(new Date(2026, 9, 25, 10, 0).getTime());
  });

  it('an open order whose native command fails ends as "No pude" with the failure', async () => {
    answers.set('list_apps', () => {
      throw 'OFFLINE: sin red';
    });
    await expect(run('abrí Spotify', 'bar')).resolves.toEqual({
      ok: false,
      word: 'No pude',
      detail: 'Sin conexión con el servicio. (sin red)',
    });
  });

  it.each([
    ['NO_AI', 'bar', 'No hay ninguna IA conectada.'],
    ['OFFLINE', 'voice', 'Escuché: «abrí Spotify». Sin conexión con el servicio.'],
  ])('a native failure %s from %s reads as a sentence', async (code, source, detail) => {
    answers.set('list_apps', () => Promise.reject(code));
    await expect(run('abrí Spotify', source as 'bar' | 'voice')).resolves.toEqual({ ok: false, word: 'No pude', detail });
  });
});
