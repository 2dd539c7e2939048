import { afterEach, describe, expect, it } from 'vitest';
import { setClock } from '../../src/lib/clock';
import { emptyData, fingerprint, getRecord, hasOld, mergeData, newId, purgeOld, toRecordMap, validId } from '../../src/model/data';
import type { AppData } from '../../src/model/types';

const DAY = 86_400_000;

function withFolders(folders: Record<string, object>): AppData {
  return { ...emptyData(), folders: toRecordMap(folders) } as AppData;
}

afterEach(() => setClock(null));

describe('mergeData', () => {
  const rec = (updatedAt: number | undefined, extra: object = {}) => ({ id: 'f1abcdef', name: 'x', ...extra, ...(updatedAt === undefined ? {} : { updatedAt }) });

  it.each([
    ['equal times keep the first argument', rec(5, { name: 'a' }), rec(5, { name: 'b' }), 'a'],
    ['a strictly newer second copy wins', rec(5, { name: 'a' }), rec(6, { name: 'b' }), 'b'],
    ['an older second copy loses', rec(7, { name: 'a' }), rec(6, { name: 'b' }), 'a'],
    ['no time loses to a positive time', rec(undefined, { name: 'a' }), rec(1, { name: 'b' }), 'b'],
    ['no time on the second side loses', rec(3, { name: 'a' }), rec(undefined, { name: 'b' }), 'a'],
  ])('%s', (_name, a, b, want) => {
    const merged = mergeData(withFolders({ f1abcdef: a }), withFolders({ f1abcdef: b }));
    expect((merged.folders.f1abcdef as { name: string }).name).toBe(want);
  });

  it('a record only one side has is taken', () => {
    const merged = mergeData(undefined, withFolders({ f1abcdef: rec(undefined) }));
    expect(getRecord(merged.folders, 'f1abcdef')).toBeDefined();
  });

  it('a newer tombstone wins, and a newer edit wins it back', () => {
    const live = rec(5);
    const dead = rec(6, { deleted: true });
    expect(mergeData(withFolders({ f1abcdef: live }), withFolders({ f1abcdef: dead })).folders.f1abcdef!.deleted).toBe(true);
    const edit = rec(7);
    expect(mergeData(withFolders({ f1abcdef: dead }), withFolders({ f1abcdef: edit })).folders.f1abcdef!.deleted).toBeUndefined();
  });

  it('changes neither argument and fills missing collections', () => {
    const a = withFolders({ f1abcdef: rec(1) });
    const b = { folders: toRecordMap({ f2abcdef: rec(2) }) } as Partial<AppData>;
    const merged = mergeData(a, b);
    expect(Object.keys(a.folders)).toEqual(['f1abcdef']);
    expect(Object.keys(b.folders!)).toEqual(['f2abcdef']);
    expect(Object.keys(merged.folders).sort()).toEqual(['f1abcdef', 'f2abcdef']);
    expect(Object.keys(merged)).toEqual(['folders', 'lists', 'items', 'notes', 'contacts', 'shares', 'templates', 'tags']);
  });

  it('leaves out entries that are not records, on either side', () => {
    const a = { folders: toRecordMap({ fnull001: null, fkeep001: rec(1) }) } as unknown as AppData;
    const b = { folders: toRecordMap({ fnum0001: 5, fkeep001: 'x', flist001: [rec(9)] }) } as unknown as AppData;
    expect(Object.keys(mergeData(a, b).folders)).toEqual(['fkeep001']);
  });

  it('is not confused by ids that name object properties', () => {
    const a = JSON.parse('{"tags":{"constructor":{"id":"constructor","color":"rojo","updatedAt":1}}}');
    const b = JSON.parse('{"tags":{"__proto__":{"id":"__proto__","color":"azul","updatedAt":2},"toString":{"id":"toString","updatedAt":1}}}');
    const merged = mergeData(a, b);
    expect(Object.keys(merged.tags).sort()).toEqual(['__proto__', 'constructor', 'toString']);
    expect(getRecord(merged.tags, '__proto__')!.color).toBe('azul');
    expect(getRecord(merged.tags, 'hasOwnProperty')).toBeUndefined();
    expect(JSON.parse(JSON.stringify(merged)).tags.__proto__.color).toBe('azul');
  });
});

describe('fingerprint', () => {
  it('of an empty record set is seven bars', () => {
    expect(fingerprint(emptyData())).toBe('|||||||');
    expect(fingerprint({})).toBe('|||||||');
  });

  it('writes id, time and deletion mark, ids sorted by code unit', () => {
    expect(fingerprint(withFolders({ f1abcdef: { id: 'f1abcdef', updatedAt: 5 } }))).toBe('f1abcdef:5:0|||||||');
    const data = { ...emptyData(), items: toRecordMap({ ib: { updatedAt: 2, deleted: true }, iB: {}, ia: { updatedAt: 1 } }) } as unknown as AppData;
    expect(fingerprint(data)).toBe('||iB:0:0,ia:1:0,ib:2:1|||||');
  });

  it('changes when only the deletion mark changes', () => {
    const a = withFolders({ f1abcdef: { updatedAt: 5 } });
    const b = withFolders({ f1abcdef: { updatedAt: 5, deleted: true } });
    expect(fingerprint(a)).not.toBe(fingerprint(b));
  });
});

describe('purgeOld', () => {
  it('keeps a tombstone exactly 30 days old and drops one a millisecond older; live records stay', () => {
    const t = 1_750_000_000_000;
    setClock(() => t);
    const data = withFolders({
      fexactly1: { deleted: true, updatedAt: t - 30 * DAY },
      folder0ld: { deleted: true, updatedAt: t - 30 * DAY - 1 },
      fancient1: { updatedAt: 1 },
      fnotime01: { deleted: true },
    });
    expect(Object.keys(purgeOld(data).folders).sort()).toEqual(['fancient1', 'fexactly1']);
    expect(Object.keys(purgeOld(data, 365 * 60).folders).sort()).toEqual(['fancient1', 'fexactly1', 'fnotime01', 'folder0ld']);
    // The look without a copy agrees with the purge.
    expect(hasOld(data)).toBe(true);
    expect(hasOld(data, 365 * 60)).toBe(false);
    expect(hasOld(purgeOld(data))).toBe(false);
  });
});

describe('ids', () => {
  it('newId is the prefix, the time in base 36 and five random characters', () => {
    setClock(() => 1_750_000_000_000);
    const id = newId('sh');
    expect(id).toMatch(new RegExp(`^sh${(1_750_000_000_000).toString(36)}[0-9a-z]{5}$`));
    expect(validId(id)).toBe(id);
    expect(new Set(Array.from({ length: 50 }, () => newId('i'))).size).toBe(50);
  });

  it.each([
    ['i' + 'a'.repeat(6), true],
    ['ABCD' + 'Z9'.repeat(20), true],
    ['i' + 'a'.repeat(5), false],
    ['a'.repeat(44), true],
    ['a'.repeat(45), false],
    ['1abcdefg', false],
    ['i-abcdefg', false],
    ['__proto__', false],
    [42, false],
  ])('validId(%j) is %s', (value, ok) => {
    expect(validId(value)).toBe(ok ? value : null);
  });
});
