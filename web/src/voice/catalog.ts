// The neural voices that can be installed, their samples and credits, and the
// install, removal and status calls.
import { isDesktopHost } from '../bridge/host';
import { onVoicesProgress, voicesInstall, voicesPreload, voicesRemove, voicesStatus as askVoicesStatus, type VoicesStatus } from '../bridge/voice';
import { appStore } from '../store/appStore';
import type { InstallProgress } from './engine';

export interface VoiceEntry {
  key: string;
  model: string;
  speaker: number | null;
  name: string;
  where: string;
  quality: string;
  mb: number;
  /** The address of a short spoken sample (MP3). */
  sample: string;
  /** Who made the voice and its licence; empty when there is none to give. */
  credit: string;
}

const SAMPLES_BASE =
  (typeof import.meta.env?.VITE_VOICE_SAMPLES === 'string' && import.meta.env.VITE_VOICE_SAMPLES.trim()) ||
  'https://rhasspy.github.io/piper-samples/samples/es';

function entry(
  model: string,
  speaker: number | null,
  name: string,
  where: string,
  quality: string,
  mb: number,
  credit: string,
): VoiceEntry {
  const [locale, voice, level] = model.split('-');
  return {
    key: speaker === null ? model : model + '#' + speaker,
    model,
    speaker,
    name,
    where,
    quality,
    mb,
    sample: `${SAMPLES_BASE}/${locale}/${voice}/${level}/speaker_${speaker ?? 0}.mp3`,
    credit,
  };
}

export const voiceCatalog: readonly VoiceEntry[] = [
  entry('es_AR-daniela-high', null, 'Daniela', 'Argentina', 'Alta calidad', 116, 'Voz «Daniela» del proyecto Piper. Licencia: CC BY-SA 4.0.'),
  entry('es_MX-claude-high', null, 'Claude', 'México', 'Alta calidad', 67, 'Voz «Claude» del proyecto Piper. Licencia: Apache 2.0.'),
  entry('es_MX-ald-medium', null, 'Ald', 'México', 'Calidad media', 67, 'Voz «Ald» del proyecto Piper. Licencia: dominio público (Unlicense).'),
  entry('es_ES-davefx-medium', null, 'Dave', 'España', 'Calidad media', 67, 'Voz «Dave» del proyecto Piper. Licencia: CC0.'),
  entry('es_ES-sharvard-medium', 1, 'Sharvard, voz de mujer', 'España', 'Calidad media', 80, 'Voz «Sharvard» del proyecto Piper. Licencia: CC BY 3.0.'),
  entry('es_ES-sharvard-medium', 0, 'Sharvard, voz de hombre', 'España', 'Calidad media', 80, ''),
  entry('es_ES-carlfm-x_low', null, 'Carl', 'España', 'Liviana', 27, 'Voz «Carl» del proyecto Piper. Licencia: dominio público.'),
];

export function catalogEntry(key: string | undefined): VoiceEntry | undefined {
  return key ? voiceCatalog.find((v) => v.key === key) : undefined;
}

/** What the program says of its voices; an answer without a field counts as "no". */
export async function voicesStatus(): Promise<VoicesStatus> {
  if (!isDesktopHost) return { supported: false, engine: false, installed: [] };
  const s = await askVoicesStatus();
  const installed: unknown = s?.installed;
  return {
    supported: s?.supported === true,
    engine: s?.engine === true,
    installed: Array.isArray(installed) ? installed.filter((id): id is string => typeof id === 'string') : [],
  };
}

/** The share of a voice install: the engine is the first 12 %, the voice the next 86 %. */
export function voicePercent(stage: string, done: number, total: number): number {
  const r = total ? done / total : 0;
  if (stage === 'engine') return Math.round(r * 12);
  if (stage === 'voice') return Math.round(12 + r * 86);
  return 99;
}

export async function installVoice(model: string, onProgress: (p: InstallProgress) => void): Promise<void> {
  const stop = await onVoicesProgress((p) => {
    if (p?.id === model) onProgress({ percent: voicePercent(p.stage, p.done, p.total), stage: p.stage });
  });
  try {
    await voicesInstall(model);
  } finally {
    stop();
  }
}

export const removeVoice = (model: string) => voicesRemove(model);

/** Loads the chosen voice ahead of its first answer; failures are ignored. */
export function preloadVoice(): void {
  const chosen = catalogEntry(appStore.getState().settings.voice.tts);
  if (chosen && isDesktopHost) void voicesPreload(chosen.model).catch(() => {});
}
