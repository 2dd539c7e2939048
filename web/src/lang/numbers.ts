// Spanish number words and clock phrases to digits, over folded text.
import { B0, B1 } from './words';
import { lazyPattern } from './lazyPattern';

const tens: Record<string, number> = {
  treinta: 30, cuarenta: 40, cincuenta: 50, sesenta: 60, setenta: 70, ochenta: 80, noventa: 90,
};
const unitsInTens: Record<string, number> = {
  uno: 1, un: 1, una: 1, dos: 2, tres: 3, cuatro: 4, cinco: 5, seis: 6, siete: 7, ocho: 8, nueve: 9,
};
const teens: Record<string, number> = {
  diez: 10, once: 11, doce: 12, trece: 13, catorce: 14, quince: 15, dieciseis: 16,
  diecisiete: 17, dieciocho: 18, diecinueve: 19, veinte: 20, veintiuno: 21, veintiuna: 21,
  veintiun: 21, veintidos: 22, veintitres: 23, veinticuatro: 24, veinticinco: 25,
  veintiseis: 26, veintisiete: 27, veintiocho: 28, veintinueve: 29,
};
// "un", "una" and "uno" stay as articles outside the tens.
const units: Record<string, number> = {
  cero: 0, dos: 2, tres: 3, cuatro: 4, cinco: 5, seis: 6, siete: 7, ocho: 8, nueve: 9,
};

const alternatives = (table: Record<string, number>) =>
  Object.keys(table).sort((a, b) => b.length - a.length).join('|');

const tensRe = lazyPattern(`${B0}(${alternatives(tens)})(?: y (${alternatives(unitsInTens)}))?${B1}`, 'gu');
const teensRe = lazyPattern(`${B0}(${alternatives(teens)})${B1}`, 'gu');
const unitsRe = lazyPattern(`${B0}(${alternatives(units)})${B1}`, 'gu');
const hundredRe = lazyPattern(`${B0}cien${B1}`, 'gu');
const oneOClockRe = lazyPattern(`${B0}(a|para) la una${B1}`, 'gu');
const clockRe = lazyPattern(
  `${B0}((?:a |para |tipo )?las) (\\d{1,2}) (?:(y media|y cuarto|menos cuarto)|y (\\d{1,2})(?!\\s*(?:minutos|minuto|min)${B1}))${B1}`,
  'gu',
);

const pad = (n: number) => String(n).padStart(2, '0');

function clockOf(hour: string, phrase?: string, minutes?: string): string {
  if (phrase === 'y media') return `${hour}:30`;
  if (phrase === 'y cuarto') return `${hour}:15`;
  if (phrase === 'menos cuarto') return `${(Number(hour) + 23) % 24}:45`;
  return `${hour}:${pad(Number(minutes))}`;
}

// Most sentences hold none of these words: a plain search first skips the rewrites that cannot apply.
const tensHint = /nta/;
const teensHint = /diez|once|doce|trece|catorce|quince|dieci|veint/;

export function wordsToNumbers(text: string): string {
  let out = text;
  if (tensHint.test(out)) {
    out = out.replace(tensRe(), (_, ten: string, unit?: string) => String(tens[ten]! + (unit ? unitsInTens[unit]! : 0)));
  }
  if (teensHint.test(out)) out = out.replace(teensRe(), (_, word: string) => String(teens[word]));
  out = out.replace(unitsRe(), (_, word: string) => String(units[word]));
  if (out.includes('cien')) out = out.replace(hundredRe(), '100');
  if (!out.includes('la')) return out;
  return out
    .replace(oneOClockRe(), '$1 las 1')
    .replace(clockRe(), (_, lead: string, hour: string, phrase?: string, minutes?: string) => `${lead} ${clockOf(hour, phrase, minutes)}`);
}
