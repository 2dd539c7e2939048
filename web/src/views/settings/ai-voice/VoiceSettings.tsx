// The voice block of the AI and voice page: the voice, the recogniser,
// the permissions and the devices.
import { useEffect, useState } from 'preact/hooks';
import { onFocusChanged } from '../../../bridge/native';
import { appStore } from '../../../store/appStore';
import { useStore } from '../../../store/createStore';
import { voiceWiring, type DeviceLists, type VoiceWiring } from '../wiring/voice';
import { DevicesBlock } from './DevicesBlock';
import { PermissionsBlock } from './PermissionsBlock';
import { RecognizerBlock } from './RecognizerBlock';
import { VoicePicker } from './VoicePicker';

export function VoiceSettings({ w = voiceWiring }: { w?: VoiceWiring }) {
  useStore(appStore, (s) => s.settings.ai.conns);
  useStore(appStore, (s) => s.settings.voice.engine);
  const [devices, setDevices] = useState<DeviceLists | null>(null);
  const read = () => void w.listAudioDevices().then(setDevices, () => setDevices({ inputs: [], outputs: [], allowed: false }));
  useEffect(() => {
    read();
    const off = onFocusChanged((focused) => focused && read());
    return () => void off.then((stop) => stop());
  }, []);
  return (
    <>
      <VoicePicker w={w} />
      <RecognizerBlock w={w} />
      <PermissionsBlock w={w} engine={w.effectiveEngine()} micAllowed={devices ? devices.allowed : null} />
      <DevicesBlock w={w} devices={devices} reload={read} />
    </>
  );
}
