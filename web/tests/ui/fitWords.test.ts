import { describe, expect, it } from 'vitest';
import { fitWords } from '../../src/ui/fitWords';

// One unit of width per character.
const measure = (s: string) => s.length;
const TEXT = 'Pedile algo a Brisel: «recordame mañana»';

describe('fitWords', () => {
  it.each([
    ['fits whole', 60, TEXT],
    ['cut after the last whole word that fits', 33, 'Pedile algo a Brisel: «recordame…'],
    ['never in the middle of a word', 32, 'Pedile algo a Brisel:…'],
    ['the first word when nothing else fits', 3, 'Pedile…'],
  ])('%s', (_, width, want) => {
    expect(fitWords(TEXT, width, measure)).toBe(want);
  });
});
