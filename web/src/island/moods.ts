// The mascot's twelve moods: how each one draws its eyes, mouth and decoration.

export type Mouth = 'smile' | 'grin' | 'smallO' | 'bigO' | 'side' | 'talk' | 'smallFlat' | 'flat' | 'sleep' | 'wavy' | 'sad';
export type Extra = 'none' | 'waves' | 'dots' | 'badge' | 'zzz' | 'stars' | 'drop';

export interface MoodLook {
  sy: number;
  sx: number;
  dy: number;
  look: [number, number];
  closed: boolean;
  mouth: Mouth;
  extra: Extra;
  blush: boolean;
}

const base: MoodLook = { sy: 1, sx: 1, dy: 0, look: [0, 0], closed: false, mouth: 'smile', extra: 'none', blush: false };
const mood = (m: Partial<MoodLook>): MoodLook => ({ ...base, ...m });

export const MOODS = {
  contento: mood({}),
  feliz: mood({ sy: 0.8, dy: 8, mouth: 'grin', blush: true }),
  escucha: mood({ sy: 1.06, mouth: 'smallO', extra: 'waves' }),
  piensa: mood({ sy: 0.92, look: [12, -16], mouth: 'side', extra: 'dots' }),
  habla: mood({ mouth: 'talk' }),
  sorpresa: mood({ sy: 1.1, sx: 1.06, mouth: 'bigO' }),
  aviso: mood({ sy: 1.06, mouth: 'smallFlat', extra: 'badge' }),
  concentrado: mood({ sy: 0.6, dy: 12, look: [0, 8], mouth: 'flat' }),
  duerme: mood({ closed: true, mouth: 'sleep', extra: 'zzz' }),
  festeja: mood({ sy: 0.82, dy: 4, mouth: 'grin', extra: 'stars', blush: true }),
  cansado: mood({ sy: 0.6, dy: 22, look: [0, 12], mouth: 'wavy', extra: 'drop' }),
  triste: mood({ sy: 0.86, dy: 10, look: [0, 10], mouth: 'sad' }),
} satisfies Record<string, MoodLook>;

export type Mood = keyof typeof MOODS;

/** A name outside the table draws as "contento". */
export function moodName(name: string): Mood {
  return Object.hasOwn(MOODS, name) ? (name as Mood) : 'contento';
}

export function moodLook(name: string): MoodLook {
  return MOODS[moodName(name)];
}

/** Below this size in pixels the mascot leaves its decoration out. */
export const EXTRA_MIN_PX = 44;
