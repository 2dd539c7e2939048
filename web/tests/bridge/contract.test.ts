// The page's side of the contract with the program: the names the page declares
// are exactly those of contract.json (which the native tests hold the program's
// command table and events to), and no page code names a command or an event
// with a text of its own.
import { describe, expect, it } from 'vitest';
import contract from '../../src/bridge/contract.json';
import { COMMANDS, NATIVE_EVENTS, PAGE_EVENTS, WINDOWS } from '../../src/bridge/commands';
import { refusal } from '../served';

const sorted = (names: Iterable<string>) => [...names].sort();

describe('the names of the contract', () => {
  it('declares every command the program serves and no other, each once', () => {
    const names = Object.values(COMMANDS).map((c) => c.name);
    expect(new Set(names).size).toBe(names.length);
    expect(sorted(names)).toEqual(sorted(contract.commands));
  });

  it('listens for exactly the events the program sends', () => {
    expect(sorted(Object.values(NATIVE_EVENTS))).toEqual(sorted(contract.events));
  });

  it('knows exactly the windows the program opens', () => {
    expect(sorted(WINDOWS)).toEqual(sorted(contract.windows));
  });

  it('gives the windows’ own events names the program never sends', () => {
    const pageEvents = Object.values(PAGE_EVENTS);
    expect(new Set(pageEvents).size).toBe(pageEvents.length);
    expect(pageEvents.filter((e) => contract.events.includes(e))).toEqual([]);
  });

  it('has the tests\' fake hosts refuse a name the program lacks, as the program does', async () => {
    expect(refusal(COMMANDS.listMonitors.name)).toBeNull();
    await expect(refusal('list_monitor')).rejects.toBe('Command list_monitor not found');
  });
});

const sources = import.meta.glob<string>('../../src/**/*.{ts,tsx}', { query: '?raw', import: 'default', eager: true });
const CONTRACT_FILE = '../../src/bridge/commands.ts';

// A call of the host's door, a typed call or an event sent or listened for, with a written name.
const NAMED_BY_TEXT = /\b(invoke|listen|emit|call)\s*(<[^()]*>)?\(\s*['"`]/g;
// An import of the raw door of the host: `invoke` or `listen` from bridge/host.
const RAW_DOOR = /import\s*\{([^}]*)\}\s*from\s*'(?:\.\/|(?:\.\.\/)+bridge\/)host'/g;

function lineOf(text: string, index: number): number {
  return text.slice(0, index).split('\n').length;
}

describe('the names stay in the contract', () => {
  it('finds the page sources', () => {
    expect(Object.keys(sources)).toContain(CONTRACT_FILE);
    expect(Object.keys(sources).length).toBeGreaterThan(100);
  });

  it('no page code outside the contract calls a command or an event by a text of its own', () => {
    const found: string[] = [];
    for (const [file, text] of Object.entries(sources)) {
      if (file === CONTRACT_FILE) continue;
      for (const m of text.matchAll(NAMED_BY_TEXT)) found.push(`${file}:${lineOf(text, m.index)}: ${m[0]}`);
    }
    expect(found).toEqual([]);
  });

  it('only the contract reaches the host through its raw door', () => {
    const found: string[] = [];
    for (const [file, text] of Object.entries(sources)) {
      if (file === CONTRACT_FILE) continue;
      for (const m of text.matchAll(RAW_DOOR)) {
        if (/\b(invoke|listen)\b/.test(m[1])) found.push(`${file}:${lineOf(text, m.index)}`);
      }
    }
    expect(found).toEqual([]);
  });
});
