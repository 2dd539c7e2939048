// Shared-record news the user has seen: cleared from their shares when the
// view changes.
import { isPlainObject, recordMap, toRecordMap } from '../model/data';
import type { Share, ShareNews } from '../model/types';
import { now } from '../lib/clock';
import { appStore } from './appStore';
import { stampFor } from './records';
import { recordAlive } from './selectors';
import type { AppState } from './types';

const seenNews = new Set<string>();

/** Called by an item row that shows a news mark. */
export function markNewsSeen(id: string): void {
  seenNews.add(id);
}

export function clearSeenNews(ids: Iterable<string>): void {
  const gone = new Set(ids);
  if (!gone.size) return;
  appStore.setState((s) => {
    let shares: Record<string, Share> | null = null;
    for (const share of Object.values(s.data.shares)) {
      const news = isPlainObject(share.news) ? (share.news as Record<string, ShareNews>) : null;
      if (!news || !Object.keys(news).some((id) => gone.has(id))) continue;
      const kept = recordMap<ShareNews>();
      for (const id of Object.keys(news)) {
        if (!gone.has(id) && recordAlive(s.data, id)) kept[id] = news[id]!;
      }
      const next: Share = { ...share, updatedAt: stampFor(share) };
      if (Object.keys(kept).length) next.news = kept;
      else delete next.news;
      shares ??= toRecordMap<Share>(s.data.shares);
      shares[share.id] = next;
    }
    return shares ? { data: { ...s.data, shares }, dirtyAt: now() } : null;
  });
}

/** The list or note id of a view, if it shows one. */
function recordOfView(view: string | null): string | null {
  const m = view ? /^(?:list|note):(.+)$/.exec(view) : null;
  return m ? m[1]! : null;
}

/** Clears the seen news whenever the view changes; answers the stop function. */
export function watchSeenNews(): () => void {
  return appStore.subscribe((state: AppState, prev: AppState) => {
    if (state.view === prev.view) return;
    const ids = [...seenNews];
    const left = recordOfView(prev.view);
    if (left) ids.push(left);
    seenNews.clear();
    clearSeenNews(ids);
  });
}
