// Who turns a recording into text, and the offline recogniser's install state.
import { canTranscribe } from '../ai/audio';
import { hostPlatform, isDesktopHost } from '../bridge/host';
import { onVoskProgress, voskInstall, voskStatus } from '../bridge/voice';
import { appStore } from '../store/appStore';

export type Engine = 'ai' | 'local' | 'system' | 'none';

let recognizerInstalled = false;

export function isRecognizerInstalled(): boolean {
  return recognizerInstalled;
}

export function effectiveEngine(): Engine {
  const engine = appStore.getState().settings.voice.engine;
  if (engine === 'local') return recognizerInstalled ? 'local' : 'none';
  if (canTranscribe()) return 'ai';
  if (recognizerInstalled) return 'local';
  if (isDesktopHost && hostPlatform === 'win') return 'system';
  return 'none';
}

export async function recognizerStatus(): Promise<boolean> {
  if (!isDesktopHost) return false;
  try {
    recognizerInstalled = (await voskStatus())?.installed === true;
  } catch {
    recognizerInstalled = false;
  }
  return recognizerInstalled;
}

export interface InstallProgress {
  percent: number;
  stage: string;
}

/** The share of a recogniser install: the library is the first 28 %, the model the next 68 %. */
export function recognizerPercent(stage: string, done: number, total: number): number {
  if (stage === 'lib') return Math.round(total ? (done / total) * 28 : 5);
  if (stage === 'model') return Math.round(total ? 28 + (done / total) * 68 : 28);
  return 98;
}

export async function installRecognizer(onProgress: (p: InstallProgress) => void): Promise<void> {
  const stop = await onVoskProgress((p) => onProgress({ percent: recognizerPercent(p.stage, p.done, p.total), stage: p.stage }));
  try {
    await voskInstall();
    recognizerInstalled = true;
    onProgress({ percent: 100, stage: 'done' });
  } finally {
    stop();
  }
}
