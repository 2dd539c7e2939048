// Matching a spoken or typed application name against the installed ones:
// by name first, then by how the names sound.
import { normalize } from '../lang';

const ALIASES: Readonly<Record<string, string>> = {
  chrome: 'google chrome',
  word: 'word',
  excel: 'excel',
  navegador: 'edge',
  correo: 'outlook',
  mail: 'mail',
  calculadora: 'calculadora',
  musica: 'spotify',
  whatsapp: 'whatsapp',
};

/** The folded name, through the alias table. */
export function appTarget(name: string): string {
  const folded = normalize(name);
  return Object.hasOwn(ALIASES, folded) ? ALIASES[folded]! : folded;
}

/** How well an app's name matches the target by its letters; 0 for no match. */
export function nameScore(target: string, appName: string): number {
  if (!target) return 0;
  const name = normalize(appName);
  const words = name.split(' ');
  let base = 0;
  if (name === target) base = 100;
  else if (name.startsWith(target)) base = 80;
  else if (words.includes(target)) base = 70;
  else if (name.includes(target)) base = 50;
  else if (target.split(' ').every((w) => name.includes(w))) base = 40;
  return base ? base - name.length / 100 : 0;
}

const SOUND_RULES: [RegExp, string][] = [
  [/[^a-z0-9 ]/g, ''],
  [/(^| )e(?=s[^aeiou ])/g, '$1'],
  [/ai(?= |$)/g, 'i'],
  [/ph/g, 'f'],
  [/sh/g, 'ch'],
  [/ck|qu|k|q/g, 'c'],
  [/c(?=[ei])/g, 's'],
  [/z/g, 's'],
  [/v/g, 'b'],
  [/w/g, 'u'],
  [/y/g, 'i'],
  [/h/g, ''],
  [/(.)\1+/g, '$1'],
  [/ /g, ''],
];

/** A key that names which sound the same share: "espotifai" and "Spotify" give "spotifi". */
export function phoneticKey(text: string): string {
  return SOUND_RULES.reduce((key, [re, by]) => key.replace(re, by), normalize(text));
}

function editDistance(a: string, b: string): number {
  let prev = Array.from({ length: b.length + 1 }, (_, j) => j);
  for (let i = 1; i <= a.length; i++) {
    const row = [i];
    for (let j = 1; j <= b.length; j++) {
      row[j] = Math.min(prev[j]! + 1, row[j - 1]! + 1, prev[j - 1]! + (a[i - 1] === b[j - 1] ? 0 : 1));
    }
    prev = row;
  }
  return prev[b.length]!;
}

function longestCommonRun(a: string, b: string): number {
  let best = 0;
  let prev = new Array<number>(b.length + 1).fill(0);
  for (let i = 1; i <= a.length; i++) {
    const row = new Array<number>(b.length + 1).fill(0);
    for (let j = 1; j <= b.length; j++) {
      if (a[i - 1] === b[j - 1]) best = Math.max(best, (row[j] = prev[j - 1]! + 1));
    }
    prev = row;
  }
  return best;
}

/** How alike the target and an app's name sound, 0 to 1, over the whole name and each longer word. */
export function appSimilarity(target: string, appName: string): number {
  const t = phoneticKey(target);
  if (t.length < 3) return 0;
  const words = normalize(appName).split(' ').filter((w) => w.length >= 3);
  const candidates = [phoneticKey(appName), ...words.map(phoneticKey)].filter(Boolean);
  let best = 0;
  for (const c of candidates) {
    const a = 1 - editDistance(t, c) / Math.max(t.length, c.length);
    const run = longestCommonRun(t, c);
    const b = run >= 3 ? (run / Math.min(t.length, c.length)) * 0.8 : 0;
    best = Math.max(best, a, b);
  }
  return best;
}
