// The current mood for a mascot drawn in the main window. It follows the
// store; what changes with the clock alone (waking at six, a new day's overdue
// count) is looked at again when the next of those hours comes.
import { useEffect, useState } from 'preact/hooks';
import { now, nowDate } from '../lib/clock';
import { appStore } from '../store/appStore';
import { useStore } from '../store/createStore';
import { currentMood } from './currentMood';

const CLOCK_HOURS = [0, 6];

/** Milliseconds from `date` to the next local midnight or 06:00. */
export function msToNextMoodHour(date: Date): number {
  const next = CLOCK_HOURS.map((h) => {
    const at = new Date(date.getFullYear(), date.getMonth(), date.getDate(), h);
    if (at <= date) at.setDate(at.getDate() + 1);
    return at.getTime() - date.getTime();
  });
  return Math.min(...next);
}

export function useCurrentMood(): string {
  const [hour, setHour] = useState(0);
  useEffect(() => {
    const timer = setTimeout(() => setHour((n) => n + 1), msToNextMoodHour(nowDate()) + 1);
    return () => clearTimeout(timer);
  }, [hour]);
  return useStore(appStore, (s) => currentMood(s, now(), nowDate()));
}
