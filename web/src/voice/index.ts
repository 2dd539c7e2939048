// Everything the page does with sound: recording and recognising orders,
// spoken answers, the voices and the audio devices.
import { appStore } from '../store/appStore';
import type { VoiceControl } from '../store/voiceControl';
import { micInUse, levelMeter } from './devices';
import { effectiveEngine } from './engine';
import { listenOnce, voiceCommand } from './listen';

export { effectiveEngine, recognizerStatus, installRecognizer, type Engine } from './engine';
export { listenOnce } from './listen';
export { listAudioDevices, micInUse, levelMeter, openSystemSettings, type Device, type DeviceLists } from './devices';
export { speak, playAudio, stopPlayback, voiceWavUrl } from './speak';
export { voiceCatalog, voicesStatus, installVoice, removeVoice, preloadVoice, type VoiceEntry } from './catalog';

/** What the microphone button and the voice shortcut drive. */
export const voiceControl: VoiceControl = {
  start: () => void voiceCommand(),
  // Pressed again while listening, the flow cancels itself.
  cancel: () => {
    if (appStore.getState().voice === 'listening') void listenOnce().catch(() => {});
  },
  micName: () => micInUse(effectiveEngine()).name,
  levelMeter: (onLevel) => levelMeter(onLevel),
};
