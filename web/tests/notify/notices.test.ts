import { afterEach, describe, expect, it, vi } from 'vitest';
import {
  addNotif,
  clearNotices,
  dropNotices,
  noticeRows,
  registerNotifActions,
  runNoticeAction,
  unreadCount,
} from '../../src/notify/notices';
import { noticeMenuAction } from '../../src/notify/noticeMenu';
import { newsLine, whenText } from '../../src/notify/timeTexts';
import { buildSavedState } from '../../src/store/savedState';
import { stateFromSaved } from '../../src/store/persist';
import { appStore } from '../../src/store/appStore';
import { reminderTick } from '../../src/notify/scheduler';
import { dismissToast } from '../../src/store/actions';
import type { AppState } from '../../src/store/types';
import { at, fresh, item, sayToasts, state } from './fixture';

afterEach(() => vi.useRealTimers());

const NOW = at(2026, 3, 10, 15, 0);

describe('time texts', () => {
  it.each([
    [NOW - 20_000, 'Recién'],
    [NOW - 5 * 60_000, 'Hace 5 min'],
    [NOW - 150 * 60_000, 'Hace 3 h'],
    [at(2026, 3, 10, 8, 5), 'Hoy, 08:05'],
    [at(2026, 3, 9, 23, 59), 'Ayer, 23:59'],
    [at(2026, 2, 3, 7, 0), '3/2, 07:00'],
  ])('whenText of %i', (t, text) => {
    expect(whenText(t, NOW)).toBe(text);
  });

  it('newsLine names the editor, the article, the verb and when', () => {
    expect(newsLine({ by: 'Ana', at: NOW - 5 * 60_000 }, undefined, undefined, NOW)).toBe('Ana la cambió hace 5 min');
    expect(newsLine({ by: 'Ana', at: at(2026, 2, 3, 7, 0), add: true }, 'editó', 'lo', NOW)).toBe('Ana lo agregó el 3/2, 07:00');
  });
});

describe('notices', () => {
  it('a new notice goes first, replaces one with its id, and its toast marks it read when closed', () => {
    fresh(NOW);
    addNotif({ id: 'x', kind: 'info', title: 'Viejo' });
    addNotif({ kind: 'update', title: 'Otro' });
    const n = addNotif({ id: 'x', kind: 'info', title: 'Nuevo', body: 'Cuerpo' }, { say: true });
    expect(state().notifs.map((x) => x.title)).toEqual(['Nuevo', 'Otro']);
    expect(unreadCount()).toBe(2);
    const t = sayToasts()[0]!;
    expect([t.key, t.title, t.body, t.actions!.map((a) => a.label)]).toEqual(['n:x', 'Nuevo', 'Cuerpo', ['Entendido']]);
    expect(state().moodFlash).toMatchObject({ mood: 'aviso', until: NOW + 4000 });
    dismissToast(t.id);
    expect(state().notifs.find((x) => x.id === n.id)!.read).toBe(true);
    for (let i = 0; i < 405; i++) addNotif({ kind: 'info', title: String(i) });
    expect(state().notifs).toHaveLength(400);
  });

  it('clearing keeps an unanswered share invitation; deleting the history too; old notices are not saved', () => {
    fresh(NOW);
    addNotif({ kind: 'share', title: 'Te invitaron' });
    addNotif({ kind: 'share', title: 'Respondida', done: 'accepted' });
    addNotif({ kind: 'info', title: 'Vieja', at: NOW - 91 * 86_400_000 });
    expect(buildSavedState(state() as AppState).notifs.map((n) => n.title)).toEqual(['Respondida', 'Te invitaron']);
    clearNotices();
    expect(noticeRows().map((r) => r.title)).toEqual(['Te invitaron']);
    expect(unreadCount()).toBe(0);
    dropNotices();
    expect(state().notifs.map((n) => n.title)).toEqual(['Te invitaron']);
  });

  it('reminder notices offer to finish their item, computed from the current data', () => {
    const { tasks, routines } = fresh(NOW);
    const task = item(tasks, 'Llamar', {});
    const water = item(routines, 'Agua', { goal: 8 });
    addNotif({ id: 'rem:a', kind: 'reminder', title: 'Recordatorio: Llamar', body: 'Hoy a las 15:00', ref: task.id, at: NOW - 60_000 });
    addNotif({ id: 'rem:b', kind: 'reminder', title: 'Hora de: Agua', ref: water.id });
    addNotif({ id: 'rem:c', kind: 'reminder', title: 'Borrada', ref: 'inope' });
    expect(noticeRows().map((r) => [r.icon, r.tone, r.sub, r.acts])).toEqual([
      ['clock', 'ok', 'Recién', []],
      ['clock', 'ok', 'Recién', [{ key: 'done', label: 'Sumar 1', pri: true }]],
      ['clock', 'ok', 'Hace 1 min · Hoy a las 15:00', [{ key: 'done', label: 'Hecho', pri: true }]],
    ]);
    runNoticeAction('rem:a', 'nope');
    expect(state().notifs.find((n) => n.id === 'rem:a')!.read).toBe(false);
    noticeMenuAction('do', 'rem:a', 'done');
    expect(state().data.items[task.id]!.done).toBe(true);
    expect(state().notifs.find((n) => n.id === 'rem:a')!.read).toBe(true);
    expect(noticeRows()[2]!.acts).toEqual([]);
  });

  it('other parts add actions per kind; the toast offers them', () => {
    fresh(NOW);
    const run = vi.fn();
    registerNotifActions('update', (n) => [{ key: 'now', label: 'Actualizar ahora', pri: true, run: () => run(n.ref) }]);
    addNotif({ id: 'upd:1.2', kind: 'update', title: 'Hay versión nueva', ref: '1.2' }, { say: true });
    expect(sayToasts()[0]!.actions!.map((a) => a.label)).toEqual(['Actualizar ahora']);
    noticeMenuAction('do', 'upd:1.2', 'now');
    expect(run).toHaveBeenCalledWith('1.2');
    expect(sayToasts()).toEqual([]);
  });
});

it('a saved file with broken notices and reminders loads, and the first pass drops what cannot be used', async () => {
  fresh(NOW);
  const loaded = await stateFromSaved(
    { stage: 'app', localOnly: true, notifs: [null, 5, { id: 'a', kind: 'info', title: 'Bien', at: NOW }, { id: 'b', kind: 'info', title: { html: 1 }, at: NOW }, { id: 'c', kind: 'info', title: 'Mal', body: [1], at: NOW }, { id: 'd', kind: 'constructor', title: 'Rara', at: NOW }], reminders: { x: null, y: { kind: 'item', at: 0 } } },
    false,
    async () => false,
  );
  appStore.setState(loaded);
  expect(noticeRows().map((n) => [n.title, n.icon])).toEqual([['Bien', 'bell'], ['Rara', 'bell']]);
  expect(Object.keys(buildSavedState(state() as AppState).reminders)).toEqual(['y']);
  reminderTick();
  expect(state().reminders).toEqual({});
  expect(sayToasts()).toEqual([]);
});
