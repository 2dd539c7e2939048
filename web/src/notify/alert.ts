// The mascot's "aviso" look and tone that go with a spoken notice.
import { playTone } from '../focus/tone';
import { appStore } from '../store/appStore';
import { flashMood } from '../store/uiActions';

export function alertUser(sound = true): void {
  flashMood('aviso', 4000);
  if (sound && appStore.getState().settings.notif.sound) playTone('aviso');
}
