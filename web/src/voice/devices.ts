// Microphones and speakers: the lists the settings show, the microphone in
// use, its level, and the desktop's own sound settings.
import { hostPlatform, isDesktopHost } from '../bridge/host';
import { audioOutputs, openSettingsPane, type SettingsTarget } from '../bridge/voice';
import { errorText } from '../ai/errorText';
import { appStore } from '../store/appStore';
import { toast } from '../store/toasts';
import type { Engine } from './engine';
import { peakOf, repeat } from './loop';
import { openMicrophone } from './record';

export interface Device {
  id: string;
  name: string;
}

export interface DeviceLists {
  inputs: Device[];
  outputs: Device[];
  allowed: boolean;
}

export const DEFAULT_DEVICE_NAME = 'Predeterminado del sistema';

let lastLists: DeviceLists = { inputs: [], outputs: [], allowed: false };
/** The labels of the default and the communications microphone, from the last device list. */
let defaultInputLabel = '';
let communicationsInputLabel = '';

/** For tests: the last lists as if `listAudioDevices` had just made them. */
export function rememberDevices(lists: DeviceLists, labels: { default?: string; communications?: string } = {}): void {
  lastLists = lists;
  defaultInputLabel = labels.default ?? '';
  communicationsInputLabel = labels.communications ?? '';
}

/** A device label without "Predeterminado - " or "Default - " in front or a hardware id "(abcd:1234)" behind. */
export function cleanLabel(label: string): string {
  return label
    .replace(/^\s*(predeterminado|default|comunicaciones|communications)\s*-\s*/i, '')
    .replace(/\s*\([0-9a-f]{4}:[0-9a-f]{4}\)\s*$/i, '')
    .trim();
}

/** Opens and at once closes the microphone, so the device labels can be read. */
export async function micAllowed(): Promise<boolean> {
  try {
    const stream = await openMicrophone('');
    stream.getTracks().forEach((t) => t.stop());
    return true;
  } catch {
    return false;
  }
}

function listOf(devices: MediaDeviceInfo[], kind: MediaDeviceKind): Device[] {
  const mine = devices.filter((d) => d.kind === kind);
  const fallback = mine.find((d) => d.deviceId === 'default');
  const first: Device = { id: '', name: DEFAULT_DEVICE_NAME + (fallback?.label ? ' (' + cleanLabel(fallback.label) + ')' : '') };
  const rest = mine
    .filter((d) => d.deviceId && d.deviceId !== 'default' && d.deviceId !== 'communications')
    .map((d, i) => ({ id: d.deviceId, name: cleanLabel(d.label) || 'Dispositivo ' + (i + 1) }));
  return [first, ...rest];
}

export async function listAudioDevices(): Promise<DeviceLists> {
  const allowed = await micAllowed();
  let devices: MediaDeviceInfo[] = [];
  try {
    devices = await navigator.mediaDevices.enumerateDevices();
  } catch {
    // no device list: only the defaults are offered
  }
  const inputs = listOf(devices, 'audioinput');
  let outputs = listOf(devices, 'audiooutput');
  // The system voice speaks through the sound server, so its sinks are the outputs.
  if (isDesktopHost && hostPlatform !== 'win') {
    const sinks = await audioOutputs().catch(() => []);
    outputs = [{ id: '', name: DEFAULT_DEVICE_NAME }, ...(Array.isArray(sinks) ? sinks : [])];
  }
  const label = (id: string) => cleanLabel(devices.find((d) => d.kind === 'audioinput' && d.deviceId === id)?.label ?? '');
  rememberDevices({ inputs, outputs, allowed }, { default: label('default'), communications: label('communications') });
  return lastLists;
}

/** The communications microphone of Windows, when it is not the default one. */
export function communicationsMic(): string {
  return communicationsInputLabel && communicationsInputLabel !== defaultInputLabel ? communicationsInputLabel : '';
}

export function micInUse(engine: Engine): Device {
  const comms = communicationsMic();
  if (engine === 'system' && comms) return { id: 'communications', name: comms + ' (comunicaciones de Windows)' };
  const id = engine === 'system' ? '' : appStore.getState().settings.voice.input;
  const listed = lastLists.inputs.find((d) => d.id === id)?.name;
  if (listed) {
    const inner = /^Predeterminado del sistema \((.+)\)$/.exec(listed);
    return { id, name: inner ? inner[1] : listed };
  }
  return { id, name: id ? 'el micrófono elegido' : 'el micrófono predeterminado' };
}

/** Reports the microphone's level (0 to 1) until the answered function is called. */
export function levelMeter(onLevel: (level: number) => void, device = appStore.getState().settings.voice.input): () => void {
  let stopped = false;
  let close = () => {};
  void openMicrophone(device)
    .then((stream) => {
      const end = () => {
        stream.getTracks().forEach((t) => t.stop());
        void ctx.close().catch(() => {});
      };
      const ctx = new AudioContext();
      if (stopped) return end();
      const analyser = ctx.createAnalyser();
      analyser.fftSize = 1024;
      ctx.createMediaStreamSource(stream).connect(analyser);
      const bytes = new Uint8Array(analyser.fftSize);
      const stopFrames = repeat(() => {
        analyser.getByteTimeDomainData(bytes);
        onLevel(Math.min(1, peakOf(bytes) / 60));
      });
      close = () => {
        stopFrames();
        end();
      };
    })
    .catch(() => {});
  return () => {
    stopped = true;
    close();
  };
}

/** Opens the desktop's settings for the target; when it cannot, a toast says why. */
export function openSystemSettings(target: SettingsTarget): void {
  if (!isDesktopHost) return;
  void openSettingsPane(target).catch((error: unknown) => toast({ title: 'No se pudo abrir la configuración', body: errorText(error) + '.' }));
}
