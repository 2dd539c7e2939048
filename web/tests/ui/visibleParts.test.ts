import { afterEach, describe, expect, it, vi } from 'vitest';

const sent: unknown[] = [];
vi.mock('../../src/bridge/native', async (importOriginal) => ({
  ...(await importOriginal<object>()),
  setVisibleParts: async (parts: unknown) => void sent.push(parts),
}));

const { followVisibleParts, layoutPart, sendVisibleParts } = await import('../../src/ui/visibleParts');

/** An element laid out at `left`, `top` within its offset parent (jsdom lays nothing out). */
function box(parent: HTMLElement, left: number, top: number, width: number, height: number, radius = '0px'): HTMLElement {
  const el = document.createElement('div');
  el.className = 'part';
  for (const corner of ['borderTopLeftRadius', 'borderTopRightRadius', 'borderBottomRightRadius', 'borderBottomLeftRadius'] as const) el.style[corner] = radius;
  const values = { offsetLeft: left, offsetTop: top, offsetWidth: width, offsetHeight: height, offsetParent: parent === document.body ? null : parent };
  for (const [key, value] of Object.entries(values)) Object.defineProperty(el, key, { value, configurable: true });
  parent.append(el);
  return el;
}

afterEach(() => {
  document.body.replaceChildren();
  sent.length = 0;
});

describe('visible parts', () => {
  it('are the laid-out boxes in the window, with their largest corner radius', () => {
    const card = box(document.body, 32, 32, 560, 300, '14px');
    const inner = box(card, 10, 20, 100, 40, '50%');
    expect(layoutPart(card)).toEqual([32, 32, 560, 300, 14]);
    expect(layoutPart(inner)).toEqual([42, 52, 100, 40, 20]);
  });

  it('are sent when they change, an empty box left out, and followed as elements come', async () => {
    box(document.body, 8, 8, 200, 50, '14px');
    box(document.body, 0, 0, 0, 0);
    sendVisibleParts('.part');
    sendVisibleParts('.part');
    expect(sent).toEqual([[[8, 8, 200, 50, 14]]]);

    const stop = followVisibleParts('.part');
    box(document.body, 8, 70, 200, 50);
    await Promise.resolve();
    expect(sent.at(-1)).toEqual([
      [8, 8, 200, 50, 14],
      [8, 70, 200, 50, 0],
    ]);
    stop();
    document.body.replaceChildren();
    await Promise.resolve();
    expect(sent).toHaveLength(2);
  });
});
