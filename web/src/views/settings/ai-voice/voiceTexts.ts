// The voice page's texts that depend on a value.
import type { Engine } from '../wiring/voice';

/** The speed chip: "Normal" from 0.95 to 1.05. */
export function speedLabel(speed: number): string {
  return speed < 0.95 - 1e-9 ? 'Más lenta' : speed > 1.05 + 1e-9 ? 'Más rápida' : 'Normal';
}

export const SPEED_MIN = 0.8;
export const SPEED_MAX = 1.3;

/** A slider value as stored: in steps of 0.05 within the bounds. */
export function speedValue(raw: string): number {
  const v = Math.round(Number(raw) * 20) / 20;
  return Number.isFinite(v) ? Math.min(SPEED_MAX, Math.max(SPEED_MIN, v)) : 1;
}

export const ENGINE_TEXT: Record<Engine, string> = {
  ai: 'la IA conectada',
  local: 'el reconocedor de Brisel',
  system: 'el reconocimiento de Windows (puede no andar: descargá el de Brisel)',
  none: 'ninguno: descargá el reconocedor de Brisel',
};

/** The error line of a failed download. */
export function downloadError(error: unknown): string {
  const text = (typeof error === 'string' ? error : error instanceof Error ? error.message : String(error)).replace(/^\s*Error:\s*/, '');
  return text.startsWith('OFFLINE:') ? 'No se pudo descargar: revisá la conexión y probá de nuevo.' : text;
}

/** The microphone test's line after an error. */
export function micErrorText(error: unknown): string {
  const text = typeof error === 'string' ? error : error instanceof Error ? error.message : String(error);
  const code = /EMPTY:\s*(\S+)/.exec(text)?.[1];
  if (code) {
    return `Windows no reconoció nada (código ${code}). Si tenés Gemini o ChatGPT, conectalos arriba: Brisel va a usar la IA para la voz.`;
  }
  return 'No se pudo escuchar. Revisá los permisos de arriba.';
}
