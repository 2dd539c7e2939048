// Checking, announcing and installing updates through a fake shell.
import { answers, argsOf, deliver, resetHost, sent } from '../assistant/fakeHost';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { noticeActions } from '../../src/notify/notices';
import { answerScreenRequests } from '../../src/popup/menus';
import { shortBody } from '../../src/update/shortBody';
import { checkForUpdate, installUpdate, startUpdater, updateChoice } from '../../src/update/updater';
import { updaterStore } from '../../src/update/updaterStore';
import { updateBoxState } from '../../src/views/settings/UpdateBox';
import { freshStore, state } from '../assistant/fixture';

const flush = () => vi.advanceTimersByTimeAsync(0);
const dialogs = () => sent('popup-open').filter((p: any) => p.kind === 'update');

beforeEach(() => {
  freshStore();
  resetHost();
  updaterStore.setState({ current: '0.1.12', phase: 'idle', progress: 0, next: undefined, error: undefined });
  answers.set('plugin:event|emit', () => null);
  answers.set('plugin:app|version', () => '0.1.12');
});
afterEach(() => vi.useRealTimers());
// The main window shows the palette and the dialogs the features ask for.
beforeEach(() => answerScreenRequests());

const offer = (version = '0.1.13', body = 'Arreglos varios.') => answers.set('plugin:updater|check', () => ({ version, body, date: '' }));

describe('checking', () => {
  it('announces a found version once, 4 s after start, with the notice action', async () => {
    offer('0.1.13', '<b>Mejoras</b> en las listas.');
    const stop = startUpdater();
    await vi.advanceTimersByTimeAsync(3900);
    expect(argsOf('plugin:updater|check')).toHaveLength(0);
    await vi.advanceTimersByTimeAsync(200);
    expect(argsOf('plugin:updater|check')).toEqual([{ timeout: 20_000 }]);
    const notice = state().notifs[0]!;
    // Release notes stay text: nothing is parsed as markup.
    expect(notice).toMatchObject({ id: 'upd:0.1.13', kind: 'update', ref: '0.1.13', title: 'Hay una versión nueva de Brisel (0.1.13)', body: '<b>Mejoras</b> en las listas.' });
    expect(state().toasts.at(-1)).toMatchObject({ say: true });
    expect(noticeActions(notice).map((a) => a.label)).toEqual(['Actualizar ahora']);
    // Six hours later the same version stays silent.
    const toasts = state().toasts.length;
    await vi.advanceTimersByTimeAsync(6 * 3600_000);
    expect(argsOf('plugin:updater|check')).toHaveLength(2);
    expect(state().toasts).toHaveLength(toasts);
    stop();
  });

  it.each([
    ['no update', () => null, 'latest', 'latest'],
    ['a failure', () => { throw new Error('Could not resolve host: actualizaciones.example'); }, 'error', 'check-error'],
  ])('a manual check with %s opens its dialog', async (_what, answer, phase, dialog) => {
    answers.set('plugin:updater|check', answer);
    await checkForUpdate({ manual: true });
    expect(updaterStore.getState().phase).toBe(phase);
    expect(dialogs().at(-1)).toMatchObject({ state: dialog, current: '0.1.12' });
  });

  it.each([
    'Esta copia de Brisel no se puede actualizar sola: no se instaló con «make install». Actualizala de la misma forma en que la instalaste.',
    'Las actualizaciones no están configuradas en esta copia de Brisel.',
  ])('a copy that cannot update itself says why once and checks nothing more: %s', async (why) => {
    answers.set('plugin:updater|check', () => { throw why; });
    const stop = startUpdater();
    await vi.advanceTimersByTimeAsync(4100);
    expect(updaterStore.getState()).toMatchObject({ phase: 'unsupported', error: why });
    expect(updateBoxState({ phase: 'unsupported', next: null, progress: 0, why })).toEqual({ text: why, bar: null, button: null });
    await vi.advanceTimersByTimeAsync(12 * 3600_000);
    await checkForUpdate({ manual: true });
    expect(argsOf('plugin:updater|check')).toHaveLength(1);
    expect(dialogs()).toHaveLength(0);
    expect(state().toasts.at(-1)).toMatchObject({ title: 'Esta copia no se actualiza sola', body: why });
    stop();
  });

  it('an automatic failure shows nothing', async () => {
    answers.set('plugin:updater|check', () => { throw 'HTTP 500'; });
    await checkForUpdate();
    expect(updaterStore.getState()).toMatchObject({ phase: 'error', error: 'HTTP 500' });
    expect(dialogs()).toHaveLength(0);
  });
});

describe('installing', () => {
  it('reports progress in steps, installs and relaunches', async () => {
    offer();
    await checkForUpdate();
    answers.set('plugin:updater|download', () => {
      deliver('updater:progress', { event: 'Started', contentLength: 1000 });
      for (let i = 0; i < 100; i++) deliver('updater:progress', { event: 'Progress', chunkLength: 10 });
      deliver('updater:progress', { event: 'Finished' });
      return null;
    });
    answers.set('plugin:updater|install', () => null);
    answers.set('plugin:process|restart', () => null);
    const done = installUpdate();
    await flush();
    const reports = sent('update-progress') as { phase: string; progress: number }[];
    const downloading = reports.filter((r) => r.phase === 'downloading');
    expect(downloading.length).toBeGreaterThan(40);
    expect(downloading.length).toBeLessThanOrEqual(52);
    expect(downloading.at(-1)!.progress).toBe(1);
    await vi.advanceTimersByTimeAsync(600);
    await done;
    expect(argsOf('plugin:updater|install')).toHaveLength(1);
    expect(argsOf('plugin:process|restart')).toHaveLength(1);
  });

  it('an unknown total stays at 0 until the end', async () => {
    offer('0.1.14');
    await checkForUpdate();
    answers.set('plugin:updater|download', () => {
      deliver('updater:progress', { event: 'Started', contentLength: null });
      deliver('updater:progress', { event: 'Progress', chunkLength: 500 });
      return null;
    });
    answers.set('plugin:updater|install', () => { throw 'La firma de la actualización no coincide'; });
    const done = installUpdate();
    await vi.advanceTimersByTimeAsync(700);
    await done;
    const downloading = (sent('update-progress') as { phase: string; progress: number }[]).filter((r) => r.phase === 'downloading');
    expect(downloading.every((r) => r.progress === 0)).toBe(true);
    expect(updaterStore.getState()).toMatchObject({ phase: 'error', next: '0.1.14' });
    const { phase, next = null, progress } = updaterStore.getState();
    expect(updateBoxState({ phase, next, progress })).toMatchObject({ text: 'No se pudo actualizar. Revisá tu conexión y probá de nuevo.', button: 'retry' });
    expect(noticeActions(state().notifs[0]!)).toEqual([]);
    // "Más tarde" brings the notice action back.
    updateChoice('later');
    expect(updaterStore.getState().phase).toBe('available');
    expect(noticeActions(state().notifs[0]!).map((a) => a.label)).toEqual(['Actualizar ahora']);
  });
});

describe('release notes', () => {
  const sentence = 'a'.repeat(119) + '.';
  it.each([
    ['a short text stays, spaces folded', 'Arreglos  varios\n y mejoras.', 'Arreglos varios y mejoras.'],
    ['a long text becomes its first sentence', sentence + ' ' + 'b'.repeat(279), sentence],
    ['a single long sentence is cut at a word', ('palabra ').repeat(50).trim() + '.', ('palabra ').repeat(18).trim() + '…'],
    ['trailing punctuation is dropped before the ellipsis', 'x'.repeat(140) + ', — ' + 'y'.repeat(300), 'x'.repeat(140) + '…'],
  ])('%s', (_what, text, expected) => {
    expect(shortBody(text)).toBe(expected);
  });
});

