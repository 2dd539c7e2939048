// The main window tells the island driver each change of the current mood,
// the same one the panel's mascot shows.
import { useEffect } from 'preact/hooks';
import { reportMood } from './islandDriver';
import { useCurrentMood } from './useCurrentMood';

export function MoodReport() {
  const mood = useCurrentMood();
  useEffect(() => reportMood(mood), [mood]);
  return null;
}
