import { describe, expect, it } from 'vitest';
import { COLORS, DARKER, REMIND, REPEAT, SUGGESTED, TYPES, colorVars, tint } from '../../src/model/constants';

describe('constant tables', () => {
  it('keep their key order', () => {
    expect(Object.keys(COLORS)).toEqual(['violeta', 'indigo', 'azul', 'cian', 'turquesa', 'verde', 'lima', 'ambar', 'naranja', 'rojo', 'rosa', 'gris']);
    expect(Object.keys(DARKER)).toEqual(Object.keys(COLORS));
    expect(Object.keys(TYPES)).toEqual(['tareas', 'recordatorios', 'reuniones', 'rutinas', 'alimentacion', 'trabajos', 'cobros', 'economia', 'personalizada']);
    expect(SUGGESTED).toEqual(Object.keys(TYPES).slice(0, 8));
    expect(REMIND.map((r) => r.value)).toEqual(['none', 'A la hora', '10 min antes', '1 hora antes', '1 día antes']);
    expect(REPEAT[0]).toEqual({ value: '', label: 'No se repite' });
  });

  it('tint writes rgba without spaces', () => {
    expect(tint('#8B5CF6', 0.18)).toBe('rgba(139,92,246,0.18)');
  });

  it.each([
    ['azul', { '--c': '#3B82F6', '--cdk': '#1D4ED8', '--cbg': 'rgba(59,130,246,0.18)' }],
    ['nada', { '--c': '#94A3B8', '--cdk': '#475569', '--cbg': 'rgba(148,163,184,0.18)' }],
    ['constructor', { '--c': '#94A3B8', '--cdk': '#475569', '--cbg': 'rgba(148,163,184,0.18)' }],
  ])('colorVars(%s)', (name, want) => expect(colorVars(name)).toEqual(want));
});
