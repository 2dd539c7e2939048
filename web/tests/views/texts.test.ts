import { describe, expect, it } from 'vitest';
import { footerText } from '../../src/tags/TagEditPopover';
import { tagsEyebrow } from '../../src/views/tags/TagsView';
import { isCurrent } from '../../src/views/navEntries';
import { stripStep } from '../../src/views/ListStrip';

describe('view texts and measures', () => {
  it.each([[0, 'Todavía no hay'], [1, 'Un canal'], [3, '3 canales']])('eyebrow %i', (n, t) => expect(tagsEyebrow(n)).toBe(t));
  it.each([
    [0, 'Todavía no tiene nada.'],
    [1, 'Se cambia en lo único que tiene el canal.'],
    [5, 'Se cambia en las 5 cosas del canal.'],
  ])('edit footer %i', (n, t) => expect(footerText(n)).toBe(t));
  it.each([[100, 160], [400, 240]])('strip step for width %i', (w, step) => expect(stripStep(w)).toBe(step));
  it.each([
    ['tags', 'tag:casa', true],
    ['tags', 'tags', true],
    ['notes', 'note:1', false],
    ['today', null, false],
  ] as const)('%s current for %s', (nav, view, want) => expect(isCurrent(nav, view)).toBe(want));
});
