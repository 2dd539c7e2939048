// Which routine an order or a question names: "un vaso de agua" finds "Tomar agua".
import { normalize } from '../lang';
import { getRecord } from '../model/data';
import type { AppData, Item } from '../model/types';
import { activeItems } from '../store/selectors';

const SKIPPED = new Set(['de', 'los', 'las', 'del']);

const SYNONYMS: Readonly<Record<string, readonly string[]>> = {
  agua: ['vaso', 'vasos', 'agua', 'tomar'],
  leer: ['leer', 'pagina', 'paginas', 'libro', 'lei'],
  caminar: ['caminar', 'pasos', 'camine', 'km'],
  meditar: ['meditar', 'meditacion', 'medite'],
  correr: ['correr', 'corri'],
};

export function routineItems(data: AppData): Item[] {
  return activeItems(data).filter((item) => getRecord(data.lists, item.listId)?.type === 'rutinas');
}

function score(subject: string, words: readonly string[]): number {
  let total = 0;
  for (const word of words) {
    if (subject.includes(word)) total += 2;
    for (const [key, group] of Object.entries(SYNONYMS)) {
      if (group.includes(word) && (subject.includes(key) || group.some((w) => subject.includes(w)))) total += 1;
    }
  }
  return total;
}

/** The routine that best matches the query, the first one on equal scores; none when nothing matches. */
export function findHabit(data: AppData, query: string): Item | null {
  const words = normalize(query)
    .split(' ')
    .filter((w) => w.length > 2 && !SKIPPED.has(w));
  let best: Item | null = null;
  let bestScore = 0;
  for (const item of routineItems(data)) {
    const s = score(normalize(`${item.title} ${item.unit ?? ''}`), words);
    if (s > bestScore) [best, bestScore] = [item, s];
  }
  return best;
}
