import { describe, expect, it } from 'vitest';
import { colorTone } from '../../src/ui/colorTone';
import { setColorMode } from '../../src/ui/colorMode';

describe('setColorMode', () => {
  // A window that only learns the mode (popup, toasts, island) must not keep
  // the other mode's glass under this mode's text.
  it.each([
    ['light without a tone', false, undefined, colorTone(false)],
    ['dark without a tone', true, undefined, colorTone(true)],
    ["light with the panel's tone", false, '230, 228, 240', '230, 228, 240'],
    ['light with a malformed tone', false, 'red; color: red', colorTone(false)],
  ])('%s', (_, dark, tone, want) => {
    const root = document.createElement('div');
    root.style.setProperty('--g-tone', '20, 18, 28');
    setColorMode(dark, root, tone);
    expect([root.dataset.mode, root.style.getPropertyValue('--g-tone')]).toEqual([dark ? 'dark' : 'light', want]);
  });
});
