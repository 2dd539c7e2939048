import { afterEach, describe, expect, it } from 'vitest';
import { setClock } from '../../src/lib/clock';
import { appStore, initialState } from '../../src/store/appStore';
import type { AppState, Settings } from '../../src/store/types';
import { PAGES } from '../../src/views/settings/pages';
import { historyGroups } from '../../src/views/settings/pages/historyGroups';
import { flipDay } from '../../src/views/settings/pages/NotifPage';
import { shownIslandMode, topSizeText } from '../../src/views/settings/pages/PanelPage';
import { toneChip } from '../../src/views/settings/pages/LookPage';
import { pageSummary } from '../../src/views/settings/summaries';
import { updateBoxState } from '../../src/views/settings/UpdateBox';

afterEach(() => setClock(null));

const NOW = new Date(2026, 11, 17, 10, 0).getTime();
const V = { current: '0.1.12', next: null };

function state(settings: Partial<Settings> = {}, rest: Partial<AppState> = {}): AppState {
  const s = initialState();
  const st = { ...s, ...rest, settings: { ...s.settings, ...settings } };
  appStore.setState(st);
  return st;
}

describe('the home: each page in order with its summary', () => {
  it('lists the ten pages in the order of the home', () => {
    expect(PAGES.map((p) => p.key)).toEqual(['panel', 'look', 'startup', 'ai', 'account', 'clouds', 'notif', 'history', 'data', 'about']);
  });

  it.each<[string, Parameters<typeof pageSummary>[0], AppState, boolean, string]>([
    ['side panel', 'panel', state({ side: 'left', mode: 'autohide', width: 300 }), false, 'Izquierda · Auto-ocultar · 300 px'],
    ['top, hidden island', 'panel', state({ place: 'top', islandMode: 'auto' }), false, 'Arriba · isla escondida'],
    ['top, desktop island', 'panel', state({ place: 'top', islandMode: 'desktop' }), false, 'Arriba · isla en el escritorio'],
    ['top, desktop island on a Mac', 'panel', state({ place: 'top', islandMode: 'desktop' }), true, 'Arriba · isla siempre encima'],
    ['look with glass', 'look', state({ theme: 'dark', glass: 0.555 }), false, 'Oscuro · Vidrio 56 %'],
    ['look solid', 'look', state({ theme: 'light', reduceTransparency: true }), false, 'Claro · Sin transparencia'],
    ['start-up', 'startup', state({ autostart: false }), false, 'Inicio manual · Ctrl + Alt + T'],
    ['start-up on a Mac', 'startup', state(), true, 'Se abre al iniciar · ⌘⌥T'],
    ['no AI', 'ai', state(), false, 'Sin IA conectada · voz con Ctrl + Alt + V'],
    ['account e-mail', 'account', state({}, { account: { name: 'Ana', email: 'ana@example.com' } }), false, 'ana@example.com'],
    ['account name only', 'account', state({}, { account: { name: 'Ana', email: '' } }), false, 'Ana'],
    ['no account', 'account', state(), false, 'Sin cuenta'],
    ['clouds local', 'clouds', state({}, { localOnly: true }), false, 'Solo en este equipo'],
    ['clouds signed in', 'clouds', state({}, { localOnly: false }), false, 'Google Drive · archivos por enlace'],
    ['notices', 'notif', state({ notif: { rem: true, meet: false, digest: true, week: false, sound: true } }), false, '3 de 5 activados'],
    ['empty history', 'history', state(), false, 'Todavía no hay nada'],
    ['data', 'data', state(), false, 'Exportar, importar y papelera'],
    ['about', 'about', state(), false, 'Versión 0.1.12'],
  ])('%s', (_name, key, st, mac, text) => {
    appStore.setState(st);
    expect(pageSummary(key, st, V, NOW, mac)).toBe(text);
  });

  it('counts connected AIs, says quiet hours while they hold, and offers a new version', () => {
    const conn = { quality: 'm', fast: 'm', models: ['m'] };
    let st = state({ ai: { ...initialState().settings.ai, conns: { openai: conn, gemini: conn } } });
    expect(pageSummary('ai', st, V, NOW, false)).toBe('2 IA conectadas · voz con Ctrl + Alt + V');
    st = state({ ai: { ...initialState().settings.ai, conns: { openai: conn } } });
    expect(pageSummary('ai', st, V, NOW, false)).toMatch(/^1 IA conectada ·/);
    st = state({ quiet: { on: true, from: '08:00', to: '12:00', days: [0, 1, 2, 3, 4, 5, 6], focus: false } });
    expect(pageSummary('notif', st, V, NOW, false)).toBe('No molestar ahora');
    expect(pageSummary('about', st, { current: '0.1.12', next: '0.2.0' }, NOW, false)).toBe('Versión 0.2.0 disponible');
    const notifs = [1, 2].map((i) => ({ id: 'n' + i, kind: 'info' as const, title: 't', at: NOW, read: true, cleared: i === 1 }));
    expect(pageSummary('history', state({}, { notifs }), V, NOW, false)).toBe('2 en los últimos 90 días');
  });
});

describe('panel and look texts', () => {
  it('shows a stored "desktop" island as "always" on a Mac and a missing one as "always"', () => {
    expect(shownIslandMode('desktop', true)).toBe('always');
    expect(shownIslandMode('desktop', false)).toBe('desktop');
    expect(shownIslandMode(undefined, false)).toBe('always');
  });

  it('tells the top size stored, or the usual one', () => {
    expect(topSizeText({ topW: 900, topH: 640 })).toBe('900 × 640. Estiralo desde los costados o desde abajo.');
    expect(topSizeText({})).toMatch(/^El de siempre, 800 × 600\. /);
  });

  it.each([
    [undefined, 'Medio'],
    [34, 'Más oscuro'],
    [35, 'Medio'],
    [65, 'Medio'],
    [66, 'Más claro'],
  ])('tone %s reads %s', (tone, chip) => expect(toneChip(tone)).toBe(chip));
});

describe('quiet days and the history', () => {
  it('turning a day off and on again keeps the days in ascending order', () => {
    const off = flipDay([0, 1, 2, 3, 4, 5, 6], 3);
    expect(off).toEqual([0, 1, 2, 4, 5, 6]);
    expect(flipDay(off, 3)).toEqual([0, 1, 2, 3, 4, 5, 6]);
  });

  it('groups the chosen kinds under Hoy, Ayer and a full date, cleared notices included, and "info" only under Todo', () => {
    const at = (days: number, h = 9) => new Date(2026, 11, 17 - days, h).getTime();
    const n = (id: string, kind: any, t: number) => ({ id, kind, title: id, at: t, read: true, cleared: id === 'r1' });
    const list = [n('r1', 'reminder', at(0)), n('i1', 'info', at(0, 8)), n('s1', 'invite', at(1)), n('u1', 'update', at(3)), n('a1', 'accepted', at(3, 7))];
    const all = historyGroups(list, 'all', NOW);
    expect(all.map((g) => [g.title, g.notices.map((x) => x.id)])).toEqual([
      ['Hoy', ['r1', 'i1']],
      ['Ayer', ['s1']],
      ['Lunes, 14 de diciembre', ['u1', 'a1']],
    ]);
    expect(historyGroups(list, 'share', NOW).flatMap((g) => g.notices.map((x) => x.id))).toEqual(['s1', 'a1']);
    expect(historyGroups(list, 'reminder', NOW).flatMap((g) => g.notices.map((x) => x.id))).toEqual(['r1']);
  });
});

describe('the update box', () => {
  it.each([
    [{ phase: 'idle', next: null, progress: 0 }, /^Cuando hay una versión nueva/, 'check'],
    [{ phase: 'checking', next: null, progress: 0 }, /^Buscando actualizaciones…$/, null],
    [{ phase: 'downloading', next: '0.2.0', progress: 0.426 }, /^Bajando la versión 0\.2\.0… 43 %$/, null],
    [{ phase: 'available', next: '0.2.0', progress: 0 }, /^Hay una versión nueva: 0\.2\.0\.$/, 'now'],
    [{ phase: 'error', next: '0.2.0', progress: 0 }, /^No se pudo actualizar\./, 'retry'],
    [{ phase: 'error', next: null, progress: 0 }, /^No se pudo buscar actualizaciones\./, 'check'],
    [{ phase: 'latest', next: null, progress: 0 }, /^Tenés la última versión\.$/, 'check'],
  ] as const)('%o', (props, text, button) => {
    const s = updateBoxState(props);
    expect(s.text).toMatch(text);
    expect(s.button).toBe(button);
  });
});
