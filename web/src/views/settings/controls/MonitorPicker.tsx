// The monitors as boxes drawn to scale; a click puts the panel on that one.
import { useEffect, useState } from 'preact/hooks';
import { listen, NATIVE_EVENTS } from '../../../bridge/commands';
import { listMonitors, type MonitorEntry } from '../../../bridge/native';
import { setSettings } from '../../../store/actions';
import { appStore } from '../../../store/appStore';
import { useStore } from '../../../store/createStore';

/** The monitor the panel is on: the one of that index, else the primary one. */
export function chosenMonitor(monitors: readonly MonitorEntry[], index: number): MonitorEntry | undefined {
  const own = index < monitors.length ? monitors.find((m) => m.index === index) : undefined;
  return own ?? monitors.find((m) => m.primary) ?? monitors[0];
}

/** Box size in pixels: 70 plus up to 80 for the widest monitor, in the monitor's proportions. */
export function monitorBox(m: MonitorEntry, widest: number): { width: number; height: number } {
  const width = Math.round(70 + (80 * m.width) / Math.max(1, widest));
  return { width, height: Math.round((width * m.height) / Math.max(1, m.width)) };
}

function useMonitors(): MonitorEntry[] {
  const [monitors, setMonitors] = useState<MonitorEntry[]>([]);
  useEffect(() => {
    let live = true;
    const read = () => void listMonitors().then((list) => live && setMonitors(list));
    read();
    const off = listen(NATIVE_EVENTS.displaysChanged, read);
    return () => {
      live = false;
      void off.then((stop) => stop());
    };
  }, []);
  return monitors;
}

export function MonitorPicker() {
  const monitors = useMonitors();
  const settings = useStore(appStore, (s) => s.settings);
  if (!monitors.length) return null;
  const chosen = chosenMonitor(monitors, settings.monitor);
  const widest = Math.max(...monitors.map((m) => m.width));
  const mark = settings.place === 'top' ? 'top' : settings.side;
  return (
    <div class="monitor-picker">
      {monitors.map((m) => {
        const size = `${m.width} × ${m.height}`;
        const box = monitorBox(m, widest);
        const on = m === chosen;
        return (
          <button
            key={m.index}
            type="button"
            class={on ? 'monitor on' : 'monitor'}
            aria-pressed={on}
            aria-label={`Monitor ${m.index + 1}, ${size}`}
            onClick={() => setSettings({ monitor: m.index })}
          >
            <span class="monitor-screen" style={{ width: box.width + 'px', height: box.height + 'px' }}>
              <span class="monitor-number">{m.index + 1}</span>
              {on && <span class={'monitor-mark ' + mark} />}
            </span>
            <small>{(m.primary ? 'Principal · ' : '') + size}</small>
          </button>
        );
      })}
    </div>
  );
}
