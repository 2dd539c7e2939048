import { beforeEach, describe, expect, it } from 'vitest';
import { emptyData, getRecord, toRecordMap } from '../../src/model/data';
import type { AppData } from '../../src/model/types';
import { appStore, initialState } from '../../src/store/appStore';
import { clearSeenNews, go } from '../../src/store/actions';
import { markNewsSeen, watchSeenNews } from '../../src/store/seenNews';
import {
  activeFolders,
  activeItems,
  activeLists,
  isShared,
  listHasNews,
  liveNews,
  liveShares,
  recordAlive,
  shareNewsFor,
} from '../../src/store/selectors';

const news = { by: 'Ana', at: 1 };

function fixture(): AppData {
  return {
    ...emptyData(),
    folders: toRecordMap({ fb: { id: 'fb', order: 2 }, fa: { id: 'fa', order: 1 }, fx: { id: 'fx', order: 0, deleted: true } }),
    lists: toRecordMap({
      l1: { id: 'l1', order: 1, type: 'tareas' },
      l0: { id: 'l0', order: 0, type: 'tareas' },
      ld: { id: 'ld', order: 2, deleted: true },
    }),
    items: toRecordMap({
      i1: { id: 'i1', listId: 'l1' },
      i2: { id: 'i2', listId: 'ld' },
      i3: { id: 'i3', listId: 'lnone' },
      i4: { id: 'i4', listId: 'l0', deleted: true },
      i5: { id: 'i5', listId: 'constructor' },
    }),
    notes: toRecordMap({ n1: { id: 'n1' } }),
    shares: toRecordMap({
      s1: { id: 's1', kind: 'list', localId: 'l1', status: 'active', sid: 'x', news: { i1: news, i4: news }, updatedAt: 5 },
      s2: { id: 's2', kind: 'item', localId: 'i1', status: 'active', sid: 'y', news: { i1: news } },
      s3: { id: 's3', kind: 'note', localId: 'n1', status: 'left', sid: 'z', news: { n1: news } },
      s4: { id: 's4', kind: 'note', localId: 'n1', status: 'active' },
    }),
  } as unknown as AppData;
}

describe('selectors', () => {
  it('live records, sorted by order; items only of live lists', () => {
    const data = fixture();
    expect(activeLists(data).map((l) => l.id)).toEqual(['l0', 'l1']);
    expect(activeFolders(data).map((f) => f.id)).toEqual(['fa', 'fb']);
    expect(activeItems(data).map((i) => i.id)).toEqual(['i1']);
    expect(liveShares(data).map((s) => s.id)).toEqual(['s1', 's2']);
  });

  it('are computed once per record set', () => {
    const data = fixture();
    expect(activeItems(data)).toBe(activeItems(data));
    expect(activeItems({ ...data })).not.toBe(activeItems(data));
  });

  it('answer about records, shares and news', () => {
    const data = fixture();
    expect([recordAlive(data, 'i1'), recordAlive(data, 'i4'), recordAlive(data, 'n1'), recordAlive(data, 'constructor')]).toEqual([true, false, true, false]);
    expect([isShared(data, 'list', 'l1'), isShared(data, 'note', 'n1')]).toEqual([true, false]);
    expect(shareNewsFor(data, 'i1')).toEqual(news);
    expect(shareNewsFor(data, 'n1')).toBeNull();
    expect(shareNewsFor(data, 'toString')).toBeNull();
    expect(liveNews(data, getRecord(data.shares, 's1')!)).toEqual([['i1', news]]);
    expect([listHasNews(data, 'l1'), listHasNews(data, 'l0')]).toEqual([true, false]);
  });
});

describe('seen news', () => {
  beforeEach(() => appStore.setState({ ...initialState(), data: fixture() }));

  it('clearSeenNews drops the seen entries and those of dead records, stamping the shares', () => {
    clearSeenNews(['l1', 'i1']);
    const { data, dirtyAt } = appStore.getState();
    const s1 = getRecord(data.shares, 's1')!;
    const s2 = getRecord(data.shares, 's2')!;
    expect(s1).not.toHaveProperty('news');
    expect(s2).not.toHaveProperty('news');
    expect(s1.updatedAt).toBeGreaterThan(5);
    expect(dirtyAt).toBeGreaterThan(0);
    expect(getRecord(data.shares, 's3')!.news).toEqual({ n1: news });
  });

  it('clearSeenNews with nothing to clear changes nothing', () => {
    const before = appStore.getState();
    clearSeenNews(['n9']);
    expect(appStore.getState()).toBe(before);
  });

  it('a change of view clears the seen ids and the record of the view left', () => {
    const stop = watchSeenNews();
    appStore.setState({ view: 'note:n1' });
    markNewsSeen('i1');
    go('today');
    stop();
    const { data } = appStore.getState();
    for (const id of ['s1', 's2', 's3']) expect(getRecord(data.shares, id)).not.toHaveProperty('news');
  });
});
