import { describe, expect, it } from 'vitest';
import { initialState } from '../../src/store/appStore';
import type { AppState, Toast } from '../../src/store/types';
import { panelToasts } from '../../src/toasts/PanelToasts';

function state(patch: Partial<AppState> = {}, place: 'side' | 'top' = 'side'): AppState {
  const s = initialState();
  return { ...s, stage: 'app', ...patch, settings: { ...s.settings, place } };
}

const toasts: Toast[] = ['a', 'b', 'c', 'd'].map((id) => ({ id, title: 'Aviso ' + id }));
const ids = (list: Toast[]) => list.map((t) => t.id);

describe('the toasts the panel shows', () => {
  it('shows the last three', () => {
    expect(ids(panelToasts(state({ toasts }), true))).toEqual(['b', 'c', 'd']);
  });

  it.each([
    ['collapsed at a side', state({ toasts, collapsed: true }), true, []],
    ['hidden at the top', state({ toasts, hidden: true }, 'top'), true, []],
    ['collapsed, outside the host', state({ toasts, collapsed: true }), false, ['b', 'c', 'd']],
    ['collapsed during the welcome', state({ toasts, collapsed: true, stage: 'welcome' }), true, ['b', 'c', 'd']],
  ])('%s', (_, s, inHost, shown) => {
    expect(ids(panelToasts(s, inHost))).toEqual(shown);
  });

  it('leaves out the toast the mascot says', () => {
    const said = [...toasts, { id: 's', title: 'Dice algo', say: true }];
    expect(ids(panelToasts(state({ toasts: said }), true))).toEqual(['b', 'c', 'd']);
  });
});
