// Reading backup files: every validator, the limits, foreign and damaged files.
import { beforeEach, describe, expect, it } from 'vitest';
import { MAX_BACKUP_BYTES, parseBackup } from '../../src/backup/parse';
import { backupFileName, markdownFileName } from '../../src/backup/fileName';
import { buildBackup } from '../../src/backup/build';
import { addList, addNote } from '../../src/store/actions';
import { defaultSettings } from '../../src/store/settings';
import { freshStore, state, T0 } from '../assistant/fixture';

beforeEach(() => freshStore());

const file = (data: Record<string, unknown>, extra: Record<string, unknown> = {}) => JSON.stringify({ app: 'brisel', schema: 2, savedAt: 5, data, ...extra });
const ID = 'l' + 'abcdefg';
const ID2 = 'i' + 'abcdefg';

describe('refused files', () => {
  it.each([
    ['not JSON', '{"app": "brisel", '],
    ['JSON that is not an object', '[1, 2]'],
    ['a foreign object without lists, notes or items', '{"hello": 1}'],
    ['an own file without any part', JSON.stringify({ app: 'brisel', data: {} })],
    ['a text over the size limit', ' '.repeat(MAX_BACKUP_BYTES + 1)],
  ])('%s gives null', (_what, text) => {
    expect(parseBackup(text)).toBeNull();
  });
});

describe('validators', () => {
  it.each([
    ['list: name cut and folder checked, fields dropped', 'lists', { id: ID, name: 'x'.repeat(200), folderId: '../x', order: 'a', type: 'nope', evil: 1 }, { id: ID, name: 'x'.repeat(120), folderId: null, order: 0, type: 'personalizada' }],
    ['list: an empty name becomes "Lista"', 'lists', { id: ID, name: '' }, { name: 'Lista' }],
    ['note: pinned only when exactly true', 'notes', { id: ID, pinned: 'yes', listId: ID2, html: '<script>x</script><p>hola</p>' }, { pinned: false, listId: ID2, html: '<p>hola</p>' }],
    ['folder: defaults', 'folders', { id: ID, open: 0 }, { name: 'Carpeta', open: true, order: 0, updatedAt: 0 }],
    ['contact: limits', 'contacts', { id: ID, first: 'a'.repeat(200), phone: '1'.repeat(100), gid: 7, createdAt: 'x' }, { first: 'a'.repeat(120), phone: '1'.repeat(60), createdAt: 0 }],
    ['template: unknown icon and colour take the type\'s', 'templates', { id: ID, type: 'cobros', icon: 'bomb', color: 'negro', items: [{ title: '' }, { title: 'Pagar', subs: [{ t: 'a', done: true }, { t: '' }], tags: ['#Casa'] }] }, { name: 'Plantilla', icon: 'receipt', color: 'turquesa', items: [{ title: 'Pagar', desc: '', subs: [{ t: 'a', done: false }], tags: ['casa'] }] }],
    ['tag: normalised id, known icon only', 'tags', { id: '#Viajes Largos', color: 'azul', icon: 'bomb' }, { id: 'viajes-largos', color: 'azul' }],
  ])('%s', (_what, collection, value, expected) => {
    const copy = parseBackup(file({ lists: {}, [collection]: { k: value } }))!;
    const records = Object.values((copy.data as unknown as Record<string, Record<string, unknown>>)[collection]!);
    expect(records).toHaveLength(1);
    expect(records[0]).toMatchObject(expected);
    expect(records[0]).not.toHaveProperty('evil');
  });

  it.each([
    ['a tag without a known colour', 'tags', { id: 'viajes', color: 'negro' }],
    ['an item without a list id', 'items', { id: ID2, title: 'x' }],
    ['a record with a bad id', 'contacts', { id: '__proto__', first: 'x' }],
    ['a value that is not an object', 'notes', 'hola'],
  ])('drops %s and keeps the rest', (_what, collection, value) => {
    const copy = parseBackup(file({ [collection]: { bad: value, good: collection === 'tags' ? { id: 'casa', color: 'verde' } : { id: 'c' + 'zzzzzzz', listId: ID } } }))!;
    expect(Object.keys((copy.data as unknown as Record<string, object>)[collection]!)).toHaveLength(1);
  });

  it('every record kind keeps its deletion mark and its time, clamped to now', () => {
    const kinds = { folders: {}, lists: {}, notes: {}, contacts: {}, templates: {}, items: { listId: ID } };
    const data: Record<string, unknown> = {};
    for (const [k, extra] of Object.entries(kinds)) data[k] = { a: { id: k.slice(0, 1) + 'aaaaaaa', updatedAt: T0 + 10 ** 9, deleted: true, ...extra }, b: { id: k.slice(0, 1) + 'bbbbbbb', updatedAt: 1234, deleted: 'yes', ...extra } };
    data.tags = { a: { id: 'casa', color: 'verde', updatedAt: 77, deleted: true } };
    const copy = parseBackup(file(data))!;
    for (const k of Object.keys(kinds)) {
      const map = (copy.data as unknown as Record<string, Record<string, { updatedAt: number; deleted?: boolean }>>)[k]!;
      expect(map[k.slice(0, 1) + 'aaaaaaa'], k).toMatchObject({ updatedAt: T0, deleted: true });
      expect(map[k.slice(0, 1) + 'bbbbbbb']!.updatedAt, k).toBe(1234);
      expect(map[k.slice(0, 1) + 'bbbbbbb'], k).not.toHaveProperty('deleted');
    }
    expect(copy.data.tags.casa).toMatchObject({ updatedAt: 77, deleted: true });
  });
});

describe('settings, focus and notices', () => {
  const current = defaultSettings();
  const parse = (extra: Record<string, unknown>) => parseBackup(file({ notes: {} }, extra), current)!;

  it.each([
    ['a valid shortcut replaces the current one', { shortcuts: { toggle: 'Ctrl+Alt+Y' } }, { shortcuts: { ...current.shortcuts, toggle: 'Ctrl+Alt+Y' } }],
    ['a fourth modifier or a long key name is ignored', { shortcuts: { toggle: 'Ctrl+Alt+Shift+Ctrl+T', quick: 'Ctrl+Abcdefghijklm' } }, { shortcuts: current.shortcuts }],
    ['quiet days sorted without duplicates, bad times keep the current', { quiet: { days: [6, 1, 1], from: '25:00', on: true } }, { quiet: { ...current.quiet, on: true, days: [1, 6] } }],
    ['quiet days out of range keep the current', { quiet: { days: [7] } }, { quiet: current.quiet }],
    ['appearance values in range', { theme: 'dark', glass: 2, toneDark: 40, textSize: 'xl', density: 'compact' }, { theme: 'dark', toneDark: 40, density: 'compact' }],
    ['voice keeps this computer\'s devices', { voice: { reply: false, engine: 'ai', ttsSpeed: 3, input: 'mic' } }, { voice: { ...current.voice, reply: false, engine: 'ai' } }],
  ])('%s', (_what, settings, expected) => {
    expect(parse({ settings }).settings).toEqual(expected);
  });

  it('no valid settings value gives no settings part', () => {
    const copy = parse({ settings: { theme: 'pink', monitor: 3 } });
    expect(copy.settings).toBeNull();
    expect(copy.parts).toEqual(['notes']);
  });

  it('timers arrive paused at full length; the log and lengths are checked', () => {
    const copy = parse({
      focus: { len: 30.4, brk: 0, longBrk: 'x', timers: [{ id: 'tmaaaaaaa', name: 'Té', total: 60_000, endAt: 99, left: 3, done: true }, { id: 'tmbbbbbbb', total: 500 }], log: { '2026-03-01': 3.6, '2026-02-30': 2, '2026-03-02': 900 } },
    });
    expect(copy.focus).toEqual({ len: 30, timers: [{ id: 'tmaaaaaaa', name: 'Té', total: 60_000, endAt: 0, left: 60_000, done: false }], log: { '2026-03-01': 4 } });
  });

  it('notices arrive read, with only known kinds', () => {
    const copy = parse({ notifs: [{ id: 'n1', kind: 'info', at: 5, title: 'Hola', body: 3, cleared: true, done: 'accepted' }, { id: 'n2', kind: 'hack', at: 5, title: 'x' }, { id: '', kind: 'info', at: 5, title: 'x' }] });
    expect(copy.notifs).toEqual([{ id: 'n1', kind: 'info', at: 5, title: 'Hola', read: true, cleared: true, done: 'accepted' }]);
  });
});

describe('parts and sources', () => {
  it('a bare record set imports with the parts found in it', () => {
    const copy = parseBackup(JSON.stringify({ lists: { a: { id: ID, name: 'Casa' } }, notes: {} }))!;
    expect(copy.parts).toEqual(['lists', 'notes']);
    expect(copy.savedAt).toBeNull();
  });

  it('a Drive sync file (schema 1) imports like a backup', () => {
    const copy = parseBackup(JSON.stringify({ app: 'brisel', schema: 1, data: { lists: {}, items: {}, notes: {}, contacts: {} } }))!;
    expect(copy.parts).toEqual(['lists', 'notes', 'contacts']);
  });

  it('declared parts are kept only when present; shares never come in', () => {
    const copy = parseBackup(file({ notes: {}, shares: { s: { id: 'saaaaaaa' } } }, { parts: ['notes', 'contacts', 'bogus'] }))!;
    expect(copy.parts).toEqual(['notes']);
    expect(Object.keys(copy.data.shares)).toHaveLength(0);
  });

  it('an export of only notes writes empty shares and the notes, round trip', () => {
    addList({ name: 'Casa', type: 'tareas' });
    addNote({ title: 'Idea' });
    const text = buildBackup(['notes']);
    const json = JSON.parse(text);
    expect(Object.keys(json)).toEqual(['app', 'schema', 'savedAt', 'parts', 'data']);
    expect(Object.keys(json.data)).toEqual(['shares', 'notes']);
    expect(text).toContain('\n  "schema": 2');
    expect(Object.values(parseBackup(text)!.data.notes)).toMatchObject([{ title: 'Idea' }]);
  });

  it('settings in a backup never carry the panel place, AI or devices', () => {
    state().settings.voice.input = 'mic-1';
    const json = JSON.parse(buildBackup(['settings']));
    expect(Object.keys(json.settings)).not.toContain('side');
    expect(Object.keys(json.settings)).not.toContain('ai');
    expect(json.settings.voice.input).toBe('');
  });

  it('file names follow the day', () => {
    expect(backupFileName(new Date(2026, 2, 5))).toBe('brisel-5-mar-2026.json');
    expect(markdownFileName(new Date(2026, 11, 25))).toBe('brisel-25-dic-2026.md');
  });
});
