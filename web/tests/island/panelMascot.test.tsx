import { render } from 'preact';
import { act } from 'preact/test-utils';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { msToNextMoodHour } from '../../src/island/useCurrentMood';
import { appStore } from '../../src/store/appStore';
import { PanelMascot } from '../../src/views/PanelMascot';
import { SideNav } from '../../src/views/SideNav';
import { withMountPoint } from '../mountPoint';

let host: HTMLElement;
withMountPoint((el) => (host = el));
afterEach(() => vi.useRealTimers());

const HOUR = 3_600_000;
const mascot = () => host.querySelector('svg.bsl')!;

describe('the mood hours the panel mascot waits for', () => {
  it.each([
    [new Date(2026, 11, 17, 12, 0), 12 * HOUR],
    [new Date(2026, 11, 17, 5, 59), 60_000],
    [new Date(2026, 11, 17, 0, 0), 6 * HOUR],
    [new Date(2026, 11, 17, 6, 0), 18 * HOUR],
  ])('from %s', (date, ms) => {
    expect(msToNextMoodHour(date)).toBe(ms);
  });
});

describe('the mascot in the panel', () => {
  it('heads the side navigation as the panel’s main mascot, in the current mood', () => {
    vi.useFakeTimers({ now: new Date(2026, 11, 17, 12, 0) });
    act(() => render(<SideNav />, host));
    const svg = host.querySelector('.nav-head svg.bsl')!;
    expect(svg.getAttribute('class')).toBe('bsl m-contento bsl-small bsl-anchor');
    expect(svg.getAttribute('width')).toBe('40');
    act(() => appStore.setState({ voice: 'listening' }));
    expect(host.querySelector('.nav-head svg.bsl')!.classList.contains('m-escucha')).toBe(true);
    act(() => appStore.setState({ voice: 'idle', moodFlash: { mood: 'festeja', until: Date.now() + 4000 } }));
    expect(host.querySelector('.nav-head svg.bsl')!.classList.contains('m-festeja')).toBe(true);
  });

  it('wakes up at six without anything else changing', () => {
    vi.useFakeTimers({ now: new Date(2026, 11, 17, 5, 59, 30) });
    act(() => render(<PanelMascot size={48} />, host));
    expect(mascot().getAttribute('class')).toBe('bsl m-duerme');
    act(() => void vi.advanceTimersByTime(29_000));
    expect(mascot().classList.contains('m-duerme')).toBe(true);
    act(() => void vi.advanceTimersByTime(1_100));
    expect(mascot().getAttribute('class')).toBe('bsl m-contento');
  });
});
