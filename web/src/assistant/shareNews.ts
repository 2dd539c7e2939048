// What changed in shared lists, notes and items: one text per author and share
// ("cambió 2 tareas y agregó una en «Compras»"), from the news kept in the shares.
import { capitalizeFirst, normalize } from '../lang';
import { isPlainObject } from '../model/data';
import type { AppData, Share, ShareNews } from '../model/types';
import { appStore } from '../store/appStore';
import { activeShares, liveNews } from '../store/selectors';
import { joinSpanish, plural } from './answerParts';

export interface NewsText {
  by: string;
  text: string;
}

function sharesWithNews(data: AppData): [Share, [string, ShareNews][]][] {
  return activeShares(data)
    .filter((share) => share.status === 'active')
    .map((share): [Share, [string, ShareNews][]] => [
      share,
      liveNews(data, share).filter(([, news]) => isPlainObject(news) && typeof news.by === 'string' && news.by !== ''),
    ])
    .filter(([, news]) => news.length > 0);
}

interface Tally {
  self: number;
  added: number;
  changed: number;
}

function listText(t: Tally, title: string): string {
  const parts: string[] = [];
  if (t.changed) parts.push('cambió ' + plural(t.changed, 'una tarea', 'tareas'));
  if (t.added) parts.push('agregó ' + (t.added === 1 ? 'una' : String(t.added)) + (t.changed ? '' : t.added === 1 ? ' tarea' : ' tareas'));
  if (!parts.length) parts.push('cambió la lista');
  return parts.join(' y ') + ' en «' + title + '»';
}

function shareText(share: Share, t: Tally): string {
  if (share.kind === 'note') return 'editó la nota «' + share.title + '»';
  if (share.kind === 'item') return 'cambió la tarea «' + share.title + '»';
  return listText(t, share.title);
}

/** The news of the active shares whose records still exist, one text per author and share. */
export function collectShareNews(data: AppData = appStore.getState().data): NewsText[] {
  const out: NewsText[] = [];
  for (const [share, news] of sharesWithNews(data)) {
    const tallies = new Map<string, Tally>();
    for (const [id, entry] of news) {
      let t = tallies.get(entry.by);
      if (!t) tallies.set(entry.by, (t = { self: 0, added: 0, changed: 0 }));
      if (id === share.localId) t.self++;
      else if (entry.add === true) t.added++;
      else t.changed++;
    }
    for (const [by, t] of tallies) out.push({ by, text: shareText(share, t) });
  }
  return out;
}

function isPerson(author: string, person: string): boolean {
  const a = normalize(author);
  return a === person || a.startsWith(person + ' ') || a.split(' ')[0] === person;
}

/** The news of everyone, or of one person, as sentences. */
export function sharedNewsAnswer(person?: string | null): string {
  let texts = collectShareNews();
  if (person) {
    const folded = normalize(person);
    texts = texts.filter((t) => isPerson(t.by, folded));
    if (!texts.length) return 'No hay cambios nuevos de ' + capitalizeFirst(person) + ' en lo compartido.';
  }
  if (!texts.length) return 'No hay cambios nuevos en lo compartido.';
  const byAuthor = new Map<string, string[]>();
  for (const t of texts) byAuthor.set(t.by, [...(byAuthor.get(t.by) ?? []), t.text]);
  return [...byAuthor].map(([by, list]) => by + ' ' + joinSpanish(list) + '.').join(' ');
}

/** One sentence counting the news and naming its authors, or "" without news. */
export function sharedNewsLine(): string {
  let count = 0;
  const authors = new Set<string>();
  for (const [, news] of sharesWithNews(appStore.getState().data)) {
    count += news.length;
    for (const [, entry] of news) authors.add(entry.by);
  }
  if (!count) return '';
  return 'En lo compartido hay ' + (count === 1 ? 'un cambio nuevo' : count + ' cambios nuevos') + ' de ' + joinSpanish([...authors]) + '.';
}
