// The voice block of the AI and voice page: the voice, the recogniser,
// the permissions and the devices.
import { useEffect, useRef, useState } from 'preact/hooks';
import { onFocusChanged } from '../../../bridge/native';
import { appStore } from '../../../store/appStore';
import { useStore } from '../../../store/createStore';
import { voiceWiring, type DeviceLists, type VoiceWiring } from '../wiring/voice';
import { DevicesBlock } from './DevicesBlock';
import { PermissionsBlock } from './PermissionsBlock';
import { RecognizerBlock } from './RecognizerBlock';
import { VoicePicker } from './VoicePicker';

/**
 * Whether the element is on screen. Reading the devices opens the
 * microphone, so the page's AI cards can be used without it: the read waits
 * until the voice blocks are seen.
 */
function useOnScreen(ref: { current: Element | null }): boolean {
  const [seen, setSeen] = useState(typeof IntersectionObserver === 'undefined');
  useEffect(() => {
    const el = ref.current;
    if (!el || typeof IntersectionObserver === 'undefined') return;
    const watch = new IntersectionObserver((entries) => setSeen(entries.some((e) => e.isIntersecting)));
    watch.observe(el);
    return () => watch.disconnect();
  }, []);
  return seen;
}

export function VoiceSettings({ w = voiceWiring }: { w?: VoiceWiring }) {
  useStore(appStore, (s) => s.settings.ai.conns);
  useStore(appStore, (s) => s.settings.voice.engine);
  const [devices, setDevices] = useState<DeviceLists | null>(null);
  const read = () => void w.listAudioDevices().then(setDevices, () => setDevices({ inputs: [], outputs: [], allowed: false }));
  const blocks = useRef<HTMLDivElement>(null);
  const seen = useOnScreen(blocks);
  // Read when the blocks come into view and every time the window gains focus meanwhile.
  useEffect(() => {
    if (!seen) return;
    read();
    const off = onFocusChanged((focused) => focused && read());
    return () => void off.then((stop) => stop());
  }, [seen]);
  return (
    <>
      <VoicePicker w={w} />
      <RecognizerBlock w={w} />
      <div class="voice-devices" ref={blocks}>
        <PermissionsBlock w={w} engine={w.effectiveEngine()} micAllowed={devices ? devices.allowed : null} />
        <DevicesBlock w={w} devices={devices} reload={read} />
      </div>
    </>
  );
}
