// Rewrites applied to the folded sentence before the rules read it.
import { B1 } from './command';
import { lazyPattern } from '../lang/lazyPattern';

const wakeRe = lazyPattern(
  '^(?:(?:oye|hey|che|ey) )?(?:(?:brisel|brizel|prizel|prisel|prazel|prasel|frasel|crizel|drizel)[, ]+)?(?:por favor\\s+)?',
);

/** The sentence without the wake words at its start ("oye brisel, por favor, ..."). */
export function wakePrefix(text: string): string {
  return text.replace(wakeRe(), '');
}

const startRows: [string[], string][] = [
  [['habria', 'habia', 'abria', 'abre', 'abra', 'abreme', 'abrime', 'habre', 'habeis', 'abris', 'abriz', 'habri', 'ahi', 'abril'], 'abri'],
  [['recorda me', 'recordarme', 'recuerda me', 'recordad me', 'recorte me', 'recordame que'], 'recordame'],
  [['avisa me', 'avisarme', 'avisame que'], 'avisame'],
  [['anotar', 'anotame', 'anote', 'anoto'], 'anota'],
  [['agregar', 'agregame', 'agregue'], 'agrega'],
  [['suma me', 'sumar', 'sumale'], 'suma'],
  [['enfocate en', 'enfocarme', 'enfoca te', 'en foca te'], 'enfocate'],
  [['pone me', 'poneme', 'pon me', 'ponme'], 'pone'],
  [['ordena me', 'ordenar', 'ordename'], 'ordena'],
  [['busca me', 'buscar', 'buscame'], 'busca'],
];

const longestFirst = (words: string[]) => [...words].sort((a, b) => b.length - a.length).join('|');

const startRules = startRows.map(
  ([heard, becomes]) => [lazyPattern(`^(?:${longestFirst(heard)})${B1}`, 'u'), becomes] as const,
);
const timerRe = lazyPattern(`(?<![\\p{L}\\p{N}])(?:temporizador es|tempo rizador|temporizadora)${B1}`, 'u');

/** Mends a first word that speech recognition commonly mishears. */
export function fixMisheard(text: string): string {
  let out = text;
  for (const [re, becomes] of startRules) out = out.replace(re(), becomes);
  return out.replace(timerRe(), 'temporizador');
}
