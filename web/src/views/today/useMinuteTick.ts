import { useEffect, useState } from 'preact/hooks';
import { now } from '../../lib/clock';

/** Renders the component again at the start of every minute while it is shown. */
export function useMinuteTick(): void {
  const [, setTick] = useState(0);
  useEffect(() => {
    let timer = 0;
    const arm = () => {
      timer = window.setTimeout(() => {
        setTick((n) => n + 1);
        arm();
      }, 60_000 - (now() % 60_000) + 50);
    };
    arm();
    return () => clearTimeout(timer);
  }, []);
}
