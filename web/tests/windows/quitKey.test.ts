// Ctrl+Q by the letter typed, never by the key's place on the keyboard.
import { describe, expect, it } from 'vitest';
import { isQuitKey } from '../../src/windows/quitKey';

describe('the quit key', () => {
  const press = (key: string, mods: Partial<Record<'ctrlKey' | 'altKey' | 'shiftKey' | 'metaKey', boolean>> = {}) =>
    isQuitKey({ key, ctrlKey: false, altKey: false, shiftKey: false, metaKey: false, ...mods });
  it.each([
    ['Ctrl+Q', press('q', { ctrlKey: true }), true],
    ['Ctrl+Q with Caps Lock', press('Q', { ctrlKey: true }), true],
    ['Ctrl+A on a layout whose A sits where Q is', press('a', { ctrlKey: true }), false],
    ['Ctrl+Shift+Q', press('Q', { ctrlKey: true, shiftKey: true }), false],
    ['Ctrl+Alt+Q', press('q', { ctrlKey: true, altKey: true }), false],
    ['q alone', press('q'), false],
  ])('%s', (_name, quits, expected) => expect(quits).toBe(expected));
});
