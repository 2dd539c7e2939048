// The little celebration of a finished routine: the mascot's mood and, when
// sounds are on, the closing tone.
import { playTone } from '../../focus/tone';
import { flashMood } from '../../store/actions';
import { appStore } from '../../store/appStore';

export function celebrate(ms: number): void {
  flashMood('festeja', ms);
  if (appStore.getState().settings.notif.sound) playTone('fin');
}
