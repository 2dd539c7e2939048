import { render } from 'preact';
import { act } from 'preact/test-utils';
import { describe, expect, it } from 'vitest';
import { appStore } from '../../src/store/appStore';
import { GlassSlider, PlaceSwitch, ShortcutEditor } from '../../src/views/settings/controls';
import { chosenMonitor, monitorBox } from '../../src/views/settings/controls/MonitorPicker';
import { withMountPoint } from '../mountPoint';

let host: HTMLElement;
withMountPoint((el) => (host = el));

const MONITORS = [
  { index: 0, name: 'A', width: 1920, height: 1080, primary: false },
  { index: 1, name: 'B', width: 1280, height: 1024, primary: true },
];

describe('monitor picker', () => {
  it('shows the monitor of the setting, or the primary one when that index is gone', () => {
    expect(chosenMonitor(MONITORS, 0)!.name).toBe('A');
    expect(chosenMonitor(MONITORS, 2)!.name).toBe('B');
  });

  it('draws the widest monitor 150 px wide and the others to scale, in their proportions', () => {
    expect(monitorBox(MONITORS[0]!, 1920)).toEqual({ width: 150, height: 84 });
    expect(monitorBox(MONITORS[1]!, 1920)).toEqual({ width: 123, height: 98 });
  });
});

describe('controls write their setting at once', () => {
  it('the place switch: a side shows the panel again, "Arriba" keeps the side', () => {
    appStore.setState({ hidden: true });
    act(() => render(<PlaceSwitch />, host));
    const option = (label: string) => [...host.querySelectorAll<HTMLButtonElement>('.seg')].find((b) => b.textContent === label)!;
    act(() => option('Arriba').click());
    expect(appStore.getState().settings).toMatchObject({ place: 'top', side: 'right' });
    act(() => option('Izquierda').click());
    expect(appStore.getState().settings).toMatchObject({ place: 'side', side: 'left' });
    expect(appStore.getState().hidden).toBe(false);
  });

  it('the glass slider stores hundredths within its bounds and shows the percentage', () => {
    act(() => render(<GlassSlider />, host));
    const slider = host.querySelector<HTMLInputElement>('input[type="range"]')!;
    act(() => {
      slider.value = '0.7';
      slider.dispatchEvent(new Event('input', { bubbles: true }));
    });
    expect(appStore.getState().settings.glass).toBe(0.7);
    expect(host.querySelector('.value-chip')!.textContent).toBe('70 %');
  });

  it('a shortcut button starts recording and a second click stops it', () => {
    act(() => render(<ShortcutEditor />, host));
    const quick = host.querySelector<HTMLButtonElement>('[aria-label="Cambiar atajo: Captura rápida"]')!;
    act(() => quick.click());
    expect(appStore.getState().recording).toBe('quick');
    expect(quick.textContent).toBe('Presioná la combinación…');
    act(() => quick.click());
    expect(appStore.getState().recording).toBeNull();
  });
});
