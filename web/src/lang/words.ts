// Word tables over folded text, and the number pattern shared by durations and dates.

export const durationNumberWords: Readonly<Record<string, number>> = {
  un: 1, una: 1, uno: 1, dos: 2, tres: 3, cuatro: 4, cinco: 5, seis: 6, siete: 7, ocho: 8,
  nueve: 9, diez: 10, once: 11, doce: 12, trece: 13, catorce: 14, quince: 15, dieciseis: 16,
  veinte: 20, veinticinco: 25, treinta: 30, cuarenta: 40, cincuenta: 50, sesenta: 60,
  noventa: 90, media: 0.5, medio: 0.5,
};

export const weekdayWords = ['lunes', 'martes', 'miercoles', 'jueves', 'viernes', 'sabado', 'domingo'] as const;

export const monthWords = [
  'enero', 'febrero', 'marzo', 'abril', 'mayo', 'junio', 'julio', 'agosto', 'septiembre',
  'octubre', 'noviembre', 'diciembre',
] as const;

/** Start and end of a whole word or number. */
export const B0 = '(?<![\\p{L}\\p{N}])';
export const B1 = '(?![\\p{L}\\p{N}])';

// Digits are bounded so that a long run of digits costs linear time and
// cannot describe an absurd amount.
const numberWordAlternatives = Object.keys(durationNumberWords)
  .sort((a, b) => b.length - a.length)
  .join('|');
export const numberPattern = `(?:(?<![\\p{N}.,])\\d{1,7}(?:[.,]\\d{1,3})?(?![\\p{N}])|${B0}(?:${numberWordAlternatives})${B1})`;

export function numberValue(text: string): number | null {
  if (/^\d+(?:[.,]\d+)?$/.test(text)) return Number(text.replace(',', '.'));
  const word = durationNumberWords[text];
  return word === undefined ? null : word;
}

/** The longest duration read from text: one year. */
export const maxMinutes = 366 * 24 * 60;
