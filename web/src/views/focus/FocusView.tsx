// "Enfoque": the focus block tool beside the timers tool.
import { useEffect, useState } from 'preact/hooks';
import { isRunning } from '../../focus';
import { closeDetail } from '../../store/actions';
import { appStore } from '../../store/appStore';
import { useStore } from '../../store/createStore';
import { DetailHeader } from '../DetailHeader';
import { FocusTool } from './FocusTool';
import { TimersTool } from './TimersTool';
import '../../styles/calendar.css';

/** Renders again every second while a block or a timer runs. */
function useSecondTick(): void {
  const running = useStore(appStore, (s) => (s.focus.phase !== 'idle' && isRunning(s.focus)) || s.timers.some((t) => !t.done && isRunning(t)));
  const [, setTick] = useState(0);
  useEffect(() => {
    if (!running) return;
    const id = setInterval(() => setTick((n) => n + 1), 1000);
    return () => clearInterval(id);
  }, [running]);
}

export function FocusView() {
  useSecondTick();
  return (
    <div class="detail-view focus-view">
      <DetailHeader title="Enfoque" eyebrow="Bloques de concentración y temporizadores" onClose={closeDetail} />
      <div class="detail-body focus-tools">
        <FocusTool />
        <TimersTool />
      </div>
    </div>
  );
}
