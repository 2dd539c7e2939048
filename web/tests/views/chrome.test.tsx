import { render } from 'preact';
import { act } from 'preact/test-utils';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { setClock } from '../../src/lib/clock';
import * as A from '../../src/store/actions';
import { appStore } from '../../src/store/appStore';
import { AskBar } from '../../src/views/AskBar';
import { ListsSection } from '../../src/views/ListsSection';
import { SideNav } from '../../src/views/SideNav';
import { setVoiceControl } from '../../src/store/voiceControl';
import { withMountPoint } from '../mountPoint';

const T0 = new Date(2025, 5, 10, 12).getTime();
let host: HTMLElement;

beforeEach(() => setClock(() => T0));
withMountPoint((el) => (host = el));
beforeEach(() => appStore.setState({ loaded: true, stage: 'app' }));
afterEach(() => {
  setVoiceControl(null);
  setClock(null);
});

const click = (el: Element) => act(() => void (el as HTMLElement).click());

describe('ask bar microphone', () => {
  it('starts listening, shows the microphone and its level, and a second press cancels', () => {
    let report: (level: number) => void = () => {};
    const control = {
      start: vi.fn(() => appStore.setState({ voice: 'listening' })),
      cancel: vi.fn(() => appStore.setState({ voice: 'idle' })),
      micName: () => 'el micrófono predeterminado',
      levelMeter: vi.fn((on: (level: number) => void) => ((report = on), vi.fn())),
    };
    setVoiceControl(control);
    act(() => render(<AskBar />, host));
    const mic = host.querySelector('button[aria-label="Hablar"]')!;
    expect(mic.getAttribute('title')).toBe('Hablar (Ctrl + Alt + V)');

    click(mic);
    expect(control.start).toHaveBeenCalledOnce();
    expect(host.querySelector<HTMLInputElement>('.ask-field')!.placeholder).toBe('Te escucho…');
    expect(host.textContent).toContain('Escuchando por el micrófono predeterminado · tocá el micrófono para cancelar');
    act(() => report(0.5));
    expect(host.querySelector<HTMLElement>('.mic-level > span')!.style.width).toBe('50%');

    const stopMeter = control.levelMeter.mock.results[0]!.value as () => void;
    click(mic);
    expect(control.cancel).toHaveBeenCalledOnce();
    expect(stopMeter).toHaveBeenCalledOnce();
    expect(host.textContent).not.toContain('Escuchando por');
  });
});

describe('ask bar examples', () => {
  it('rotate every 4.5 s only while the pointer is over the page or the field has the focus', () => {
    vi.useFakeTimers();
    try {
      act(() => render(<AskBar />, host));
      const field = host.querySelector<HTMLInputElement>('.ask-field')!;
      const shown = () => field.placeholder;
      const first = shown();
      act(() => void vi.advanceTimersByTime(9000));
      expect(shown()).toBe(first);
      act(() => void document.documentElement.dispatchEvent(new Event('pointerenter')));
      act(() => void vi.advanceTimersByTime(4500));
      expect(shown()).toBe('Pedile algo a Brisel: «temporizador de 8 min para los fideos»');
      act(() => void document.documentElement.dispatchEvent(new Event('pointerleave')));
      act(() => void vi.advanceTimersByTime(9000));
      expect(shown()).toBe('Pedile algo a Brisel: «temporizador de 8 min para los fideos»');
      act(() => field.focus());
      act(() => void vi.advanceTimersByTime(4500));
      expect(shown()).toBe('Pedile algo a Brisel: «anotá comprar pan»');
    } finally {
      vi.useRealTimers();
    }
  });
});

describe('side navigation', () => {
  it('shows a moon on the notifications while "No molestar" holds', () => {
    act(() => render(<SideNav />, host));
    expect(host.querySelector('.quiet-mark')).toBeNull();
    act(() => A.setSettings({ quietUntil: T0 + 60_000 }));
    expect(host.querySelector('.quiet-mark')).not.toBeNull();
  });

  it('takes the moon away on a later check once "No molestar" has ended, without other changes', () => {
    vi.useFakeTimers();
    let t = T0;
    setClock(() => t);
    try {
      A.setSettings({ quietUntil: T0 + 45_000 });
      act(() => render(<SideNav />, host));
      t += 30_000;
      act(() => void vi.advanceTimersByTime(30_000));
      expect(host.querySelector('.quiet-mark')).not.toBeNull();
      t += 30_000;
      act(() => void vi.advanceTimersByTime(30_000));
      expect(host.querySelector('.quiet-mark')).toBeNull();
    } finally {
      vi.useRealTimers();
    }
  });

  it('lists come outside folders first, then each folder that holds lists', () => {
    A.addFolder('Vacía');
    const work = A.addFolder('Trabajo');
    A.addList({ name: 'Clientes', type: 'tareas', folderId: work });
    A.addList({ name: 'Casa', type: 'tareas' });
    act(() => render(<ListsSection />, host));
    const shown = [...host.querySelectorAll('.nav-label, .nav-folder-head span')].map((e) => e.textContent);
    expect(shown).toEqual(['Casa', 'Trabajo', 'Clientes']);
    expect(host.textContent).not.toContain('Vacía');
  });
});
