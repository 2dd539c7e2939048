import { describe, expect, it } from 'vitest';
import { initialState } from '../../src/store/appStore';
import type { AppState, Toast } from '../../src/store/types';
import { cleanToastsUpdate } from '../../src/toasts/ToastsWindow';
import { toastsUpdate } from '../../src/toasts/toastsDriver';

function state(patch: Partial<AppState>, place: 'left' | 'right' | 'top' = 'right'): AppState {
  const s = initialState();
  const settings = place === 'top' ? { ...s.settings, place: 'top' } : { ...s.settings, place: 'side', side: place };
  return { ...s, stage: 'app', ...patch, settings } as AppState;
}

const toasts: Toast[] = ['a', 'b', 'c', 'd'].map((id) => ({ id, title: 'Aviso ' + id, say: id === 'd', actions: [{ label: 'Ver', run: () => {} }] }));

describe('what the main window sends to the toasts window', () => {
  it('the last three cards while the panel is collapsed at a side', () => {
    expect(toastsUpdate(state({ toasts, collapsed: true }, 'left'), true, true, '6, 4, 14')).toEqual({
      dark: true,
      tone: '6, 4, 14',
      side: 'left',
      toasts: ['b', 'c', 'd'].map((id) => ({ id, title: 'Aviso ' + id, body: '', actions: ['Ver'] })),
    });
  });

  it.each([
    ['an expanded panel', state({ toasts }), true],
    ['a hidden top panel (the island shows them)', state({ toasts, hidden: true }, 'top'), true],
    ['outside the desktop host', state({ toasts, collapsed: true }), false],
  ])('no cards with %s', (_, s, inHost) => {
    expect(toastsUpdate(s, false, inHost)).toMatchObject({ side: 'right', toasts: [] });
  });

  it('the toasts window leaves out malformed cards and shows the rest as text', () => {
    const got = cleanToastsUpdate({ dark: 'yes', side: 'up', toasts: [null, { id: 'x' }, { id: 'y', title: '<b>Hola</b>', body: 5, actions: ['Ok', 3] }] });
    expect(got).toEqual({ dark: false, tone: '', side: 'right', toasts: [{ id: 'y', title: '<b>Hola</b>', body: '', actions: ['Ok', ''] }] });
  });
});
