import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { setClock } from '../../src/lib/clock';
import { getRecord } from '../../src/model/data';
import * as A from '../../src/store/actions';
import { appStore, initialState } from '../../src/store/appStore';
import { activeItems, activeNotes } from '../../src/store/selectors';
import { onFocus, onKey, onTray, toggleFromShortcut } from '../../src/windows/inputEffects';
import { setPopupWindowOpen } from '../../src/popup/driver';
import { handleCapture, quickOpenPayload } from '../../src/windows/quickCapture';

const T0 = new Date(2025, 5, 10, 12).getTime();
const st = () => appStore.getState();

beforeEach(() => {
  setClock(() => T0);
  appStore.setState({ ...initialState(), loaded: true, stage: 'app' });
});
afterEach(() => setClock(null));

const keydown = (init: KeyboardEventInit) => new KeyboardEvent('keydown', init);

describe('tray', () => {
  it('toggle flips hidden and reveals; show clears quiet', () => {
    onTray('toggle');
    expect([st().hidden, st().revealed]).toEqual([true, true]);
    appStore.setState({ quiet: true });
    onTray('show');
    expect([st().hidden, st().quiet]).toEqual([false, false]);
  });
  it('note expands the panel and opens a new note; settings opens the settings', () => {
    appStore.setState({ collapsed: true, hidden: true });
    onTray('note');
    expect(st().collapsed).toBe(false);
    expect(st().view).toMatch(/^note:/);
    onTray('settings');
    expect([st().view, st().settingsTab]).toEqual(['settings', null]);
  });
  it('pause flips the sync and says so', () => {
    appStore.setState({ sync: 'ok', account: { name: 'Ana', email: 'ana@example.com', picture: '' }, localOnly: false });
    onTray('pause');
    expect(st().sync).toBe('paused');
    onTray('pause');
    expect(st().sync).toBe('ok');
    expect(st().toasts.map((t) => t.title)).toEqual(['Sincronización en pausa', 'Sincronización reanudada']);
  });
  it('pause without an account changes nothing and says there is nothing to sync', () => {
    for (const who of [{ account: null, localOnly: true }, { account: null, localOnly: false }]) {
      appStore.setState({ sync: 'local', toasts: [], ...who });
      onTray('pause');
      expect(st().sync).toBe('local');
      expect(st().toasts.map((t) => [t.title, t.body])).toEqual([
        [
          'No hay nada que sincronizar',
          'Usás Brisel sin cuenta: tus datos se guardan solo en este equipo. Para tenerlos en otros equipos, volvé a la bienvenida (Ajustes › Cuenta y equipos) y entrá con Google.',
        ],
      ]);
    }
  });
});

describe('shortcuts and keys', () => {
  it('the toggle shortcut reveals an auto-hidden panel it shows', () => {
    A.setSettings({ mode: 'autohide' });
    appStore.setState({ hidden: true, quiet: true });
    toggleFromShortcut();
    expect([st().hidden, st().quiet, st().revealed]).toEqual([false, false, true]);
  });

  it('recording takes a combination with Ctrl or Alt only', () => {
    appStore.setState({ recording: 'quick' });
    onKey(keydown({ key: 'q', code: 'KeyQ', shiftKey: true }));
    expect(st().toasts.at(-1)?.title).toBe('El atajo tiene que incluir Ctrl o Alt');
    onKey(keydown({ key: 'Alt', code: 'AltLeft', altKey: true }));
    expect(st().recording).toBe('quick');
    onKey(keydown({ key: 'q', code: 'KeyQ', altKey: true }));
    expect([st().recording, st().settings.shortcuts.quick]).toEqual([null, 'Alt+Q']);
    expect(st().toasts.at(-1)?.title).toMatch(/^Nuevo atajo: /);
  });

  it('Escape closes palette, then popover, then modal, then the item', () => {
    appStore.setState({ palette: { q: '', i: 0 }, pop: { type: 'add' }, modal: { type: 'newTag' }, taskOpen: 'i1' });
    const order: unknown[] = [];
    for (let i = 0; i < 4; i++) {
      onKey(keydown({ key: 'Escape', code: 'Escape' }));
      const s = st();
      order.push([s.palette, s.pop, s.modal, s.taskOpen].filter((v) => v != null).length);
    }
    expect(order).toEqual([3, 2, 1, 0]);
  });

  it('the collapse and search shortcuts', () => {
    onKey(keydown({ key: '\\', code: 'Backslash', ctrlKey: true }));
    expect(st().collapsed).toBe(true);
    onKey(keydown({ key: 'k', code: 'KeyK', ctrlKey: true }));
    expect(st().palette).toEqual({ q: '', i: 0 });
  });
});

describe('focus changes', () => {
  it('at the top the panel hides unless quiet or a modal is open', () => {
    A.setSettings({ place: 'top' });
    appStore.setState({ quiet: true });
    onFocus(false);
    expect(st().hidden).toBe(false);
    onFocus(true);
    expect(st().quiet).toBe(false);
    onFocus(false);
    expect(st().hidden).toBe(true);
  });
  it('at the top the toggle shortcut hides the panel its own key grab just blurred, and shows it later', () => {
    A.setSettings({ place: 'top' });
    let t = T0;
    setClock(() => t);
    onFocus(false); // the grab of the shortcut's keys
    toggleFromShortcut();
    expect(st().hidden).toBe(true);
    t += 5_000;
    toggleFromShortcut();
    expect(st().hidden).toBe(false);
    // A panel the user left a while ago is shown by the next toggle.
    onFocus(false);
    t += 1_000;
    toggleFromShortcut();
    expect(st().hidden).toBe(false);
    // At a side a blur hides nothing, so the toggle hides.
    A.setSettings({ place: 'side' });
    onFocus(false);
    toggleFromShortcut();
    expect(st().hidden).toBe(true);
  });
  it('at a side it collapses with auto-collapse and un-reveals in auto-hide', () => {
    A.setSettings({ autoCollapse: true, mode: 'autohide' });
    appStore.setState({ view: 'today', revealed: true });
    onFocus(false);
    expect([st().collapsed, st().view, st().revealed]).toEqual([true, null, false]);
  });
  it('losing the focus to the popup window changes nothing', () => {
    A.setSettings({ autoCollapse: true });
    appStore.setState({ view: 'today' });
    setPopupWindowOpen(true);
    onFocus(false);
    setPopupWindowOpen(false);
    expect([st().collapsed, st().view]).toEqual([false, 'today']);
  });
});

describe('quick capture', () => {
  it('offers the task-like lists, first chosen', () => {
    A.addList({ name: 'Rutinas', type: 'rutinas' });
    const t = A.addList({ name: 'Casa', type: 'tareas' });
    expect(quickOpenPayload(true)).toEqual({ lists: [{ id: t, name: 'Casa' }], listId: t, shortcut: 'Ctrl+Alt+N', dark: true });
  });

  it.each([
    ['a short note', 'llamar a Juan', 'llamar a Juan', '<p>llamar a Juan</p>'],
    [
      'a note of 80 characters',
      'Ideas para el cumpleaños: <globos>, torta & "juegos" de Sofía\'s, sin olvidar tés',
      'Ideas para el cumpleaños: <globos>, torta & "juegos" de Sofí',
      '<p>Ideas para el cumpleaños: &lt;globos&gt;, torta &amp; &quot;juegos&quot; de Sofía&#39;s, sin olvidar tés</p>',
    ],
  ])('%s is titled with its first 60 characters and keeps the whole text, escaped, in its body', (_, text, title, html) => {
    handleCapture({ kind: 'note', text: `  ${text} `, listId: null }, null);
    const note = activeNotes(st().data)[0]!;
    expect([note.title, note.html]).toEqual([title, html]);
    expect(st().toasts.at(-1)).toMatchObject({ title: 'Nota guardada', body: text });
  });

  it('lists come in the panel order: outside folders first', () => {
    const folder = A.addFolder('Trabajo');
    const inFolder = A.addList({ name: 'Clientes', type: 'tareas', folderId: folder });
    const loose = A.addList({ name: 'Casa', type: 'tareas' });
    expect(quickOpenPayload(false).lists.map((l) => l.id)).toEqual([loose, inFolder]);
  });

  it('a task whose list is gone goes to the first list of the panel, whatever its type', () => {
    const routines = A.addList({ name: 'Rutinas', type: 'rutinas' });
    handleCapture({ kind: 'task', text: 'estirar', listId: 'gone' }, null);
    expect(activeItems(st().data).map((i) => [i.listId, i.title])).toEqual([[routines, 'estirar']]);
    expect(st().toasts.at(-1)).toMatchObject({ title: 'Guardado en Rutinas', body: 'estirar' });
  });

  it('without any list a task becomes a note', () => {
    handleCapture({ kind: 'task', text: 'comprar pan', listId: null }, null);
    expect(activeNotes(st().data)).toHaveLength(1);
    expect(st().toasts.at(-1)).toMatchObject({ title: 'Guardado como nota', body: 'Creá una lista para guardar tareas.' });
  });

  it('a plain task goes to the chosen list, dated today; an order runs', () => {
    A.addList({ name: 'Casa', type: 'tareas' });
    const b = A.addList({ name: 'Trabajo', type: 'trabajos' });
    const ran: string[] = [];
    handleCapture({ kind: 'task', text: 'Llamar a Juan', listId: b }, (t) => ran.push(t));
    const item = activeItems(st().data)[0]!;
    expect([item.listId, item.due, item.title]).toEqual([b, '2025-06-10', 'Llamar a Juan']);
    expect(st().toasts.at(-1)?.title).toBe('Guardado en Trabajo');
    handleCapture({ kind: 'task', text: 'temporizador de 8 minutos', listId: b }, (t) => ran.push(t));
    expect(ran).toEqual(['temporizador de 8 minutos']);
    expect(getRecord(st().data.lists, b)?.name).toBe('Trabajo');
  });
});
