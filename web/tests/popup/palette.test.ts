import { beforeEach, describe, expect, it } from 'vitest';
import * as A from '../../src/store/actions';
import { appStore, initialState } from '../../src/store/appStore';
import { paletteEntries, searchPalette } from '../../src/popup/palette';

beforeEach(() => appStore.setState(initialState()));

const labels = (q: string) => searchPalette(paletteEntries(appStore.getState(), true), q).map((e) => e.l);

const ACTIONS = [
  'Nueva nota', 'Nueva lista', 'Captura rápida', 'Ir a Hoy', 'Abrir el calendario', 'Abrir los canales',
  'Nuevo canal', 'Cambiar el tema', 'Comprimir el panel', 'Abrir ajustes',
];

describe('palette', () => {
  it('an empty query shows the ten actions and at most four notes', () => {
    for (let i = 0; i < 6; i++) A.addNote({ title: 'N' + i });
    const out = labels('  ');
    expect(out.slice(0, 10)).toEqual(ACTIONS);
    expect(out).toHaveLength(14);
  });

  it.each([
    ['hoy', ['Ir a Hoy']],
    ['CANALES', ['Abrir los canales']],
    ['#casa', ['#casa', 'Receta', 'Pan']],
    ['azucar', ['Receta']],
    ['compras', ['Pan', 'Compras']],
  ])('%s finds %j', (q, want) => {
    const l = A.addList({ name: 'Compras', type: 'tareas' });
    A.addItem(l, 'Pan #casa');
    A.addNote({ title: 'Receta', html: '<p>Azúcar</p>', tags: ['casa'] });
    expect(labels(q)).toEqual(want);
  });

  it('keys run in building order and the collapse entry follows the state', () => {
    appStore.setState({ collapsed: true });
    const entries = paletteEntries(appStore.getState(), false);
    expect(entries.map((e) => e.key).slice(0, 3)).toEqual(['p0', 'p1', 'p2']);
    expect(entries.find((e) => e.l === 'Expandir el panel')?.sub).toBe('Ctrl + \\');
    entries.find((e) => e.l === 'Cambiar el tema')!.run();
    expect(appStore.getState().settings.theme).toBe('dark');
  });

  it('stops at sixteen results', () => {
    for (let i = 0; i < 20; i++) A.addNote({ title: 'Nota ' + i });
    expect(labels('nota')).toHaveLength(16);
  });
});
