import { describe, expect, it } from 'vitest';
import { initialState } from '../../src/store/appStore';
import type { AppState } from '../../src/store/types';
import { panelPlan } from '../../src/store/panelLayout';

function state(patch: Partial<AppState> = {}, settings: Partial<AppState['settings']> = {}): AppState {
  const s = initialState();
  return { ...s, stage: 'app', ...patch, settings: { ...s.settings, ...settings } };
}

const side = (s: AppState, inHost = true) => {
  const plan = panelPlan({ state: s, inHost });
  if (plan.kind !== 'panel') throw new Error('not a panel');
  return plan;
};

describe('panel layout', () => {
  it.each([
    [state({ collapsed: true }), 76],
    [state({ collapsed: true, view: 'today' }), 516],
    [state({ view: null }, { width: 300 }), 300],
    [state({ modal: { type: 'newTag' } }, { width: 300 }), 740],
  ])('width %#', (s, width) => {
    expect(side(s).layout).toMatchObject({ width, reserve: s.collapsed ? 76 : s.settings.width });
  });

  it('the palette widens the panel only outside the host', () => {
    const s = state({ palette: { q: '', i: 0 } }, { width: 288 });
    expect(side(s, true).layout.width).toBe(288);
    expect(side(s, false).layout.width).toBe(728);
  });

  it('auto-hide without reveal is a strip; on top unless floating without the setting', () => {
    expect(side(state({}, { mode: 'autohide' }))).toMatchObject({ layout: { strip: true }, onTop: true });
    expect(side(state({ revealed: true }, { mode: 'autohide' })).layout.strip).toBe(false);
    expect(side(state({}, { mode: 'floating', onTop: false })).onTop).toBe(false);
    expect(side(state({}, { mode: 'docked', onTop: false })).onTop).toBe(true);
  });

  it('the top place uses its own size or 800 x 600', () => {
    expect(side(state({}, { place: 'top' }))).toEqual({
      kind: 'panel',
      layout: { monitor: 0, side: 'top', mode: 'floating', width: 800, height: 600, reserve: 0, strip: false },
      onTop: true,
    });
    expect(side(state({}, { place: 'top', topW: 900, topH: 500 })).layout).toMatchObject({ width: 900, height: 500 });
  });

  it.each([
    ['welcome', 640],
    ['setup', 720],
  ] as const)('onboarding stage %s is centred', (stage, height) => {
    expect(panelPlan({ state: state({ stage }), inHost: true })).toEqual({ kind: 'centered', width: 560, height, onTop: false });
  });
});
