// The popup driver's table of handlers, where menus open, the popup's size
// request, in-panel popover placement and toast choices.
import { calls, resetHost } from '../assistant/fakeHost';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { openPopup, popupWindowOpen, runPopupAction } from '../../src/popup/driver';
import { menuGoesOut } from '../../src/popup/menus';
import { popupReq, windowSize } from '../../src/popup/PopupWindow';
import { popoverSpot } from '../../src/views/PanelPopover';
import { toast } from '../../src/store/toasts';
import { chooseToastAction } from '../../src/toasts/toastRouting';
import { freshStore, state } from '../assistant/fixture';

beforeEach(() => {
  resetHost();
  freshStore();
});

describe('popup handlers', () => {
  it('runs the chosen key once, showing the panel first', () => {
    const ran: string[] = [];
    openPopup({ kind: 'update', dark: true, state: 'latest', current: '1', next: '1' }, { a: () => ran.push('a'), b: () => ran.push('b') });
    expect(popupWindowOpen()).toBe(true);
    runPopupAction('a');
    runPopupAction('b');
    expect(ran).toEqual(['a']);
    expect(calls.map((c) => c.command)).toContain('set_panel_visible');
  });

  it('an action of a replaced table runs nothing', () => {
    const ran: string[] = [];
    openPopup({ kind: 'update', dark: true, state: 'latest', current: '1', next: '1' }, { row: () => ran.push('old') });
    openPopup({ kind: 'update', dark: true, state: 'latest', current: '1', next: '1' }, { other: () => ran.push('new') });
    for (const key of ['row', 'toString', '__proto__', 42]) runPopupAction(key);
    expect(ran).toEqual([]);
  });
});

describe('where menus open', () => {
  const s = (place: 'top' | 'side', collapsed: boolean) => ({ settings: { ...state().settings, place, side: 'right' as const }, collapsed });
  it.each([
    ['notifs', 'side', false, true],
    ['notifs', 'top', false, false],
    ['add', 'side', true, true],
    ['add', 'side', false, false],
    ['account', 'side', true, true],
    ['listMore', 'side', true, false],
  ] as const)('%s at %s, collapsed %s → popup %s', (type, place, collapsed, out) => {
    expect(menuGoesOut(type, s(place, collapsed), true)).toBe(out);
    expect(menuGoesOut(type, s(place, collapsed), false)).toBe(false);
  });
});

describe('popup size', () => {
  it('counts fractions as a whole pixel plus the margins', () => {
    expect(windowSize(280.2, 199.9)).toEqual({ width: 345, height: 264 });
  });
  it('sends an update that is not on offer as a notice, and menus with their anchor', () => {
    expect(popupReq({ kind: 'update', dark: false, state: 'latest', current: '1', next: '1' }, { width: 1, height: 2 })).toMatchObject({ kind: 'notice', anchor: null, side: 'right', pad: 32 });
    const menu = { kind: 'menu', dark: false, menu: 'add', side: 'left', anchor: [1, 2, 3, 4], account: {} as never, quick: '' } as const;
    expect(popupReq({ ...menu, anchor: [1, 2, 3, 4] }, { width: 1, height: 2 })).toMatchObject({ kind: 'menu', anchor: [1, 2, 3, 4], side: 'left' });
  });
});

describe('in-panel popover placement', () => {
  const room = { w: 76, h: 800 };
  it('stays inside the panel less 8 px, even from the narrow rail', () => {
    expect(popoverSpot({ type: 'add', x: 20, y: 100, ay: 70 }, { w: 240, h: 200 }, room)).toEqual({ left: 8, top: 100 });
    expect(popoverSpot({ type: 'add', x: 300, y: 100, ay: 70 }, { w: 60, h: 200 }, room)).toEqual({ left: 8, top: 100 });
  });
  it('goes above the button when there is no room below', () => {
    expect(popoverSpot({ type: 'account', x: 10, y: 770, ay: 740 }, { w: 50, h: 300 }, room)).toEqual({ left: 10, top: 434 });
  });
});

describe('toast choices', () => {
  it('only an action the toast has runs, and the others leave it', () => {
    const run = vi.fn();
    const id = toast({ title: 'Hola', actions: [{ label: 'Deshacer', run }] });
    for (const k of [1, -1, 0.5, '0', 'length', NaN]) chooseToastAction(id, k);
    expect(run).not.toHaveBeenCalled();
    expect(state().toasts.map((t) => t.id)).toEqual([id]);
    chooseToastAction(id, 0);
    expect(run).toHaveBeenCalledOnce();
    expect(state().toasts).toEqual([]);
  });
  it('keeps the last three', () => {
    for (const t of ['a', 'b', 'c', 'd']) toast(t);
    expect(state().toasts.map((t) => t.title)).toEqual(['b', 'c', 'd']);
  });
});
