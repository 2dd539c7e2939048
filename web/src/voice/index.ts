// Everything the page does with sound: recording and recognising orders,
// spoken answers, the voices and the audio devices.
import { appStore } from '../store/appStore';
import type { VoiceControl } from '../views/voiceControl';
import { micInUse, levelMeter } from './devices';
import { effectiveEngine } from './engine';
import { listenOnce, voiceCommand } from './listen';

export { encodeWav16k } from './wav';
export { recordWav, type Recording } from './record';
export { effectiveEngine, recognizerStatus, installRecognizer, isRecognizerInstalled, type Engine, type InstallProgress } from './engine';
export { recognizeLocally, voskVocabulary, grammarOrderKinds } from './recognize';
export { listenOnce, voiceCommand } from './listen';
export { voiceErrorToast, voiceNotice } from './errorToast';
export { listAudioDevices, micAllowed, micInUse, levelMeter, openSystemSettings, type Device, type DeviceLists } from './devices';
export { speak, speakingMs, spokenText, playAudio, stopPlayback, browserSpeak, voiceWavUrl } from './speak';
export { voiceCatalog, catalogEntry, voicesStatus, installVoice, removeVoice, preloadVoice, type VoiceEntry } from './catalog';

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
