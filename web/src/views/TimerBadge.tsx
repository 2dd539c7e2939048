import { useEffect, useState } from 'preact/hooks';
import { appStore } from '../store/appStore';
import { useStore } from '../store/createStore';
import { clockText, runningTimer } from './navModel';

/** The running focus block or timer, refreshed every second. */
export function TimerBadge({ withLabel = false }: { withLabel?: boolean }) {
  const focus = useStore(appStore, (s) => s.focus);
  const timers = useStore(appStore, (s) => s.timers);
  const [, tick] = useState(0);
  const running = runningTimer({ focus, timers });
  useEffect(() => {
    if (!running) return;
    const id = setInterval(() => tick((n) => n + 1), 1000);
    return () => clearInterval(id);
  }, [running != null]);
  if (!running) return null;
  return (
    <span class="timer-badge" title={running.label}>
      {withLabel && <span>{running.label} </span>}
      {clockText(running.left)}
    </span>
  );
}
