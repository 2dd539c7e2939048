import { useEffect, useRef, useState } from 'preact/hooks';
import { isQuietNow } from '../notify/quietSchedule';
import { appStore } from '../store/appStore';
import { useStore } from '../store/createStore';

const RECHECK_MS = 30_000;

/**
 * Whether "No molestar" holds: looked at again every 30 s and whenever its
 * settings or the focus change. The check renders again only when the answer
 * turns, so an idle panel is not redrawn twice a minute.
 */
export function useQuietNow(): boolean {
  const settings = useStore(appStore, (s) => s.settings);
  const focus = useStore(appStore, (s) => s.focus);
  const [, tick] = useState(0);
  const quiet = isQuietNow({ ...appStore.getState(), settings, focus });
  const shown = useRef(quiet);
  shown.current = quiet;
  useEffect(() => {
    const id = setInterval(() => {
      if (isQuietNow(appStore.getState()) !== shown.current) tick((n) => n + 1);
    }, RECHECK_MS);
    return () => clearInterval(id);
  }, []);
  return quiet;
}
