import { useEffect, useState } from 'preact/hooks';
import { isQuietNow } from '../notify/quietSchedule';
import { appStore } from '../store/appStore';
import { useStore } from '../store/createStore';

const RECHECK_MS = 30_000;

/** Whether "No molestar" holds: looked at again every 30 s and whenever its settings or the focus change. */
export function useQuietNow(): boolean {
  const settings = useStore(appStore, (s) => s.settings);
  const focus = useStore(appStore, (s) => s.focus);
  const [, tick] = useState(0);
  useEffect(() => {
    const id = setInterval(() => tick((n) => n + 1), RECHECK_MS);
    return () => clearInterval(id);
  }, []);
  return isQuietNow({ ...appStore.getState(), settings, focus });
}
