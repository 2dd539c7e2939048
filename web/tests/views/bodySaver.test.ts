import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { BodySaver, SAVE_DELAY_MS } from '../../src/views/notes/bodySaver';

// A stand-in editor whose serialisation drops a trailing space, as a fresh
// read through the editor's schema does.
function setup(start: string) {
  const norm = (h: string) => h.replace(/ <\/p>/g, '</p>');
  let doc = norm(start);
  let stored: string | null = start;
  const writes: string[] = [];
  const loads: string[] = [];
  const states: boolean[] = [];
  const saver = new BodySaver(
    { current: () => doc, normalise: norm, load: (h) => void loads.push((doc = norm(h))) },
    () => stored,
    (h) => void writes.push((stored = h)),
    (s) => void states.push(s),
  );
  const type = (html: string) => {
    doc = html;
    saver.changed();
  };
  return { saver, type, writes, loads, states, setStored: (h: string | null) => (stored = h), doc: () => doc };
}

beforeEach(() => vi.useFakeTimers());
afterEach(() => vi.useRealTimers());

describe('saving a note body', () => {
  it('writes once after 400 ms of quiet, and the echo of its own write changes nothing', () => {
    const s = setup('<p>a</p>');
    s.type('<p>ab</p>');
    vi.advanceTimersByTime(SAVE_DELAY_MS - 1);
    s.type('<p>abc </p>');
    vi.advanceTimersByTime(SAVE_DELAY_MS - 1);
    expect(s.writes).toEqual([]);
    vi.advanceTimersByTime(1);
    expect(s.writes).toEqual(['<p>abc </p>']);
    expect(s.states).toEqual([true, true, false]);
    s.saver.storedChanged('<p>abc </p>');
    expect(s.loads).toEqual([]);
    expect(s.doc()).toBe('<p>abc </p>');
  });

  it('leaving writes a waiting change at once; leaving untouched, or with the stored body unchanged, writes nothing', () => {
    const s = setup('<p>a </p>');
    s.saver.flush();
    s.type('<p>a</p>');
    s.saver.flush();
    expect(s.writes).toEqual([]);
    s.type('<p>ab</p>');
    s.saver.flush();
    vi.advanceTimersByTime(SAVE_DELAY_MS);
    expect(s.writes).toEqual(['<p>ab</p>']);
  });

  it('an outside change is taken when nothing waits, never over a waiting edit, and a deleted note is not written', () => {
    const s = setup('<p>a</p>');
    s.saver.storedChanged('<p>de sync</p>');
    expect(s.loads).toEqual(['<p>de sync</p>']);
    s.type('<p>mío</p>');
    s.saver.storedChanged('<p>otra vez</p>');
    expect(s.doc()).toBe('<p>mío</p>');
    vi.advanceTimersByTime(SAVE_DELAY_MS);
    expect(s.writes).toEqual(['<p>mío</p>']);
    s.type('<p>borrada</p>');
    s.setStored(null);
    s.saver.flush();
    expect(s.writes).toEqual(['<p>mío</p>']);
  });
});
