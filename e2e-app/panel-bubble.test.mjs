// The mascot's bubble in the side panel, with the real pointer: a long answer
// leaves the ask bar and the search uncovered, so a click in the ask bar
// reaches the field and the order typed next is carried out; and a timer that
// ends while the pointer holds an answer in the bubble is said at once.
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { afterEach, test } from 'node:test';
import { App, waitFor } from './harness.mjs';
import { appState, itemRecord, localDay } from './seed.mjs';

const STORE = 'brisel.json';
const tareas = { id: 'ltareas01', name: 'Tareas', type: 'tareas', icon: 'listTodo', color: 'violeta', folderId: null, order: 0, updatedAt: 1 };
// Three tasks for today, named at length: the day's answer takes several lines.
const TITLES = ['Pagar la factura de la luz del departamento', 'Llamar al dentista para pedir un turno', 'Comprar yerba y azúcar para la semana'];
const seed = () =>
  appState({
    data: {
      lists: { [tareas.id]: tareas },
      items: Object.fromEntries(TITLES.map((title, i) => ['i' + i, itemRecord({ id: 'i' + i, listId: tareas.id, title, due: localDay() })])),
    },
  });

let app;
afterEach(async () => {
  await app?.stop();
  app = null;
});

const bubbleText = () => app.execute('main', 'return document.querySelector(".panel-bubble .speech-bubble")?.innerText ?? "";');
const answerShown = () =>
  waitFor(() => app.execute('main', 'return !!document.querySelector(".panel-bubble .speech-bubble.say.shown .bubble-foot");'), {
    timeout: 10_000,
    what: 'the day’s answer in the bubble, whole',
  });

test('with a long answer in the bubble, a click in the ask bar reaches the field and the order typed next is kept', async () => {
  app = await App.launch({ dataFiles: { [STORE]: JSON.stringify(seed()) } });
  await app.type('main', 'input.ask-field', '¿qué tengo para hoy?\uE007');
  await answerShown();
  assert.match(await bubbleText(), /Llamar al dentista/);

  // The user clicks elsewhere, then in the middle of the ask field, and types.
  await app.pointerClick('main', '.brand-word');
  await app.pointerClick('main', 'input.ask-field');
  await app.x('xdotool', 'type', '--delay', '30', 'anota comprar pan');
  await app.x('xdotool', 'key', 'Return');
  await waitFor(
    async () => {
      const items = Object.values(JSON.parse(await readFile(app.dataPath(STORE), 'utf8')).state.data.items ?? {});
      return items.some((i) => i.title === 'Comprar pan');
    },
    { timeout: 15_000, what: 'the typed order’s task in brisel.json' },
  );
});

test('a timer that ends while the pointer rests on an answer is said in the bubble at once', async () => {
  app = await App.launch({ dataFiles: { [STORE]: JSON.stringify(seed()) } });
  await app.type('main', 'input.ask-field', 'temporizador de 0,2 min para el té\uE007');
  await app.type('main', 'input.ask-field', '¿qué tengo para hoy?\uE007');
  await answerShown();
  // The pointer rests on the answer, which holds it in the bubble.
  await app.pointAt('main', '.panel-bubble .speech-bubble', [40, 12]);
  await waitFor(async () => (await bubbleText()).includes('Terminó el temporizador.'), { timeout: 20_000, what: 'the timer’s end in the bubble' });
});
