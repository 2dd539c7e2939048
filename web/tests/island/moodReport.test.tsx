// The island's mood follows the clock: the main window reports the mood the
// panel's mascot shows, and the driver sends it although no store value changed.
import { sent } from '../assistant/fakeHost';
import { render } from 'preact';
import { act } from 'preact/test-utils';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { islandDriver } from '../../src/island/islandDriver';
import { MoodReport } from '../../src/island/MoodReport';
import { addItem, addList } from '../../src/store/actions';
import { appStore } from '../../src/store/appStore';
import { withMountPoint } from '../mountPoint';

let host: HTMLElement;
withMountPoint((el) => (host = el));
let stop = () => {};
afterEach(() => {
  stop();
  vi.useRealTimers();
});

const islandMood = () => sent('island-update').at(-1)?.mood;
const advance = (ms: number) => act(() => void vi.advanceTimersByTime(ms));

function start(at: Date): void {
  vi.useFakeTimers({ now: at });
  const s = appStore.getState();
  appStore.setState({ stage: 'app', loaded: true, hidden: true, settings: { ...s.settings, place: 'top' } });
}

function run(): void {
  stop = islandDriver();
  act(() => render(<MoodReport />, host));
}

describe('the island mood and the clock', () => {
  it('wakes at six without any other change', () => {
    start(new Date(2026, 11, 17, 5, 59, 50));
    run();
    expect(islandMood()).toBe('duerme');
    advance(9_000);
    expect(islandMood()).toBe('duerme');
    advance(1_100);
    expect(islandMood()).toBe('contento');
  });

  it('a new day turns five open tasks of yesterday into the tired face', () => {
    start(new Date(2026, 11, 16, 23, 59, 50));
    const list = addList({ name: 'Tareas', type: 'tareas' });
    for (let i = 0; i < 5; i++) addItem(list, 'Tarea ' + i, { due: '2026-12-16' });
    run();
    expect(islandMood()).toBe('contento');
    advance(11_000);
    expect(islandMood()).toBe('duerme');
    advance(6 * 3_600_000);
    expect(islandMood()).toBe('cansado');
  });
});
