// Opening applications by name and by sound, and the desktop tidy-up.
import { answers, calls, resetHost } from './fakeHost';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { appSimilarity, phoneticKey } from '../../src/assistant/appMatch';
import { openApp } from '../../src/assistant/apps';
import { run } from '../../src/assistant/pipeline';
import { applyOrganize, previewOrganize } from '../../src/assistant/organize';
import { appStore } from '../../src/store/appStore';
import { freshStore, state } from './fixture';

const APPS = ['WhatsApp', 'Spotify', 'Safari', 'Google Chrome'].map((name) => ({ name, id: `/usr/share/applications/${name}.desktop` }));

beforeEach(() => {
  resetHost();
  freshStore();
  answers.set('list_apps', () => APPS);
  answers.set('open_app', () => null);
});
afterEach(() => vi.useRealTimers());

const opened = () => calls.filter((c) => c.command === 'open_app').map((c) => c.args.id);

describe('phoneticKey and appSimilarity', () => {
  it.each([
    ['espotifai', 'spotifi'],
    ['Spotify', 'spotifi'],
    ['WhatsApp', 'uatsap'],
    ['Google Chrome', 'goglecrome'],
    ['Quick Shot', 'siccot'],
    ['estudio escena', 'studiosena'],
  ])('%s sounds like %s', (text, key) => expect(phoneticKey(text)).toBe(key));

  it.each([
    ['guasap', 'WhatsApp', 0.667],
    ['espotifai', 'Spotify', 1],
    ['crom', 'Google Chrome', 0.8],
    ['tifani', 'Safari', 0.5],
    ['tifani', 'Spotify', 0.4],
    ['yo', 'Spotify', 0],
  ])('%s against %s scores %d', (target, name, score) => expect(appSimilarity(target, name)).toBeCloseTo(score, 3));
});

describe('openApp', () => {
  it.each([
    ['guasap', 'WhatsApp'],
    ['espotifai', 'Spotify'],
    ['crom', 'Google Chrome'],
    ['Chrome', 'Google Chrome'],
    ['spot', 'Spotify'],
  ])('«%s» opens %s', async (name, app) => {
    await expect(openApp(name)).resolves.toEqual({ ok: true, word: 'Abriendo', detail: app });
    expect(opened()).toEqual([`/usr/share/applications/${app}.desktop`]);
  });

  it.each([
    ['abrí guasap', 'WhatsApp'],
    ['abrí espotifai', 'Spotify'],
    ['abrí crom', 'Google Chrome'],
    ['abrí tifani', null],
  ])('the order «%s» opens %s', async (order, app) => {
    const outcome = await run(order, 'bar');
    if (app) expect(outcome).toEqual({ ok: true, word: 'Abriendo', detail: app });
    else expect(outcome).toEqual({ ok: false, word: 'No la encontré', detail: 'No encontré «Tifani». ¿Era Safari, Spotify? Decilo de nuevo o escribilo.' });
    expect(opened()).toEqual(app ? [`/usr/share/applications/${app}.desktop`] : []);
    expect(state().okFlash).toMatchObject({ word: outcome.word, detail: outcome.detail });
  });

  it('a name close to none suggests the nearest, best first', async () => {
    await expect(openApp('Tifani')).resolves.toEqual({
      ok: false,
      word: 'No la encontré',
      detail: 'No encontré «Tifani». ¿Era Safari, Spotify? Decilo de nuevo o escribilo.',
    });
    await expect(openApp('Zzyzx')).resolves.toMatchObject({ detail: 'No encontré una app llamada «Zzyzx».' });
    expect(opened()).toEqual([]);
  });

  it('with an AI connected, its pick among the installed apps is opened; a made-up one is not', async () => {
    appStore.setState((s) => ({
      settings: { ...s.settings, ai: { ...s.settings.ai, conns: { openai: { fast: 'gpt-5-mini', quality: 'gpt-5', models: [] } } } },
    }));
    answers.set('ai_complete', () => '«Spotify».');
    await expect(openApp('Tifani')).resolves.toEqual({ ok: true, word: 'Abriendo', detail: 'Spotify' });
    expect(calls.find((c) => c.command === 'ai_complete')!.args.req).toMatchObject({
      max_tokens: 40,
      system:
        'Elegís qué app quiere abrir el usuario. Lo que dijo viene del reconocimiento de voz y puede estar mal escuchado ' +
        '(por ejemplo «tiffany» por «Spotify»). Respondé SOLO con el nombre exacto de una app de la lista, o NINGUNA.',
      prompt: 'Dijo: «Tifani»\nApps instaladas:\nWhatsApp\nSpotify\nSafari\nGoogle Chrome',
    });
    answers.set('ai_complete', () => 'Winamp');
    await expect(openApp('Tifani')).resolves.toMatchObject({ word: 'No la encontré' });
  });
});

describe('desktop tidy-up', () => {
  const moves = [
    { from: '/home/u/Desktop/a.pdf', to: '/home/u/Desktop/Documentos/a.pdf', category: 'Documentos' },
    { from: '/home/u/Desktop/b.png', to: '/home/u/Desktop/Imágenes/b.png', category: 'Imágenes' },
  ];

  it('a plan with files opens the dialog; an empty one says so', async () => {
    answers.set('organize_preview', () => ({ desktop: '/home/u/Desktop', moves }));
    appStore.setState({ hidden: true });
    await expect(previewOrganize()).resolves.toEqual({ ok: true, word: 'Mirá', detail: 'Hay 2 archivos para ordenar: revisá y confirmá.' });
    expect(state()).toMatchObject({ modal: { type: 'organize', desktop: '/home/u/Desktop', moves }, hidden: false });
    answers.set('organize_preview', () => ({ desktop: '/home/u/Desktop', moves: [] }));
    await expect(previewOrganize()).resolves.toEqual({ ok: true, word: 'Ya está', detail: 'No hay archivos sueltos en el escritorio.' });
  });

  it('applying moves the files, closes the dialog and offers to undo', async () => {
    answers.set('organize_apply', (args) => args.moves.length);
    answers.set('organize_undo', () => 2);
    appStore.setState({ modal: { type: 'organize', desktop: '/home/u/Desktop', moves } });
    await applyOrganize(moves);
    expect(state().modal).toBe(null);
    expect(state().okFlash).toMatchObject({ word: 'Ordenado', detail: '2 archivos en carpetas por tipo' });
    const notice = state().toasts.at(-1)!;
    expect(notice).toMatchObject({ title: 'Escritorio ordenado', body: 'Se movieron 2 archivos a carpetas por tipo. No se borró nada.' });
    notice.actions![0]!.run();
    await vi.waitFor(() => expect(state().toasts.at(-1)).toMatchObject({ title: 'Listo, volvió todo a su lugar', body: '2 archivos volvieron al escritorio.' }));
  });

  it('a failed undo says so instead of keeping quiet', async () => {
    answers.set('organize_apply', () => 1);
    answers.set('organize_undo', () => Promise.reject('No hay nada para deshacer'));
    await applyOrganize(moves.slice(0, 1));
    expect(state().toasts.at(-1)!.body).toBe('Se movió un archivo a carpetas por tipo. No se borró nada.');
    state().toasts.at(-1)!.actions![0]!.run();
    await vi.waitFor(() => expect(state().toasts.at(-1)).toMatchObject({ title: 'No pude deshacer', body: 'No hay nada para deshacer' }));
  });
});
