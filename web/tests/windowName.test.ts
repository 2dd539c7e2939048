import { describe, expect, it } from 'vitest';
import { windowName } from '../src/windows/windowName';

describe('windowName', () => {
  it.each([
    ['', 'main'],
    ['?w=quick', 'quick'],
    ['?w=popup', 'popup'],
    ['?w=island', 'island'],
    ['?w=toasts', 'toasts'],
    ['?w=otra', 'main'],
  ])('%s gives %s', (search, want) => {
    expect(windowName(search)).toBe(want);
  });
});
