import { describe, expect, it } from 'vitest';
import { appStore, initialState } from '../../src/store/appStore';
import { dropTopSize, gripSize, sizeBounds, startSize } from '../../src/views/settings/gripSize';
import { placementQueue } from '../../src/views/settings/TopResizeGrips';

const MAX = sizeBounds(1920, 1080);

describe('top resize grips', () => {
  it('bounds the size between 560 x 420 and the screen less its margins, never below the minimum', () => {
    expect(MAX).toEqual({ w: 1904, h: 1014 });
    expect(sizeBounds(500, 400)).toEqual({ w: 560, h: 420 });
  });

  it.each([
    ['right', 50, 0, { w: 900, h: 600 }],
    ['left', 50, 0, { w: 700, h: 600 }],
    ['left', -50, 0, { w: 900, h: 600 }],
    ['bottom', 300, 40.4, { w: 800, h: 640 }],
    ['bottom-right', 10, 10, { w: 820, h: 610 }],
    ['bottom-left', 10, 10, { w: 780, h: 610 }],
    ['right', -400, 0, { w: 560, h: 600 }],
    ['bottom', 0, 5000, { w: 800, h: 1014 }],
    ['right', 5000, -5000, { w: 1904, h: 600 }],
  ] as const)('%s by (%s, %s) gives %o', (grip, dx, dy, size) => {
    expect(gripSize(grip, startSize({}), dx, dy, MAX)).toEqual(size);
  });

  it('starts from the stored size, and the usual size removes it', () => {
    appStore.setState({ ...initialState(), settings: { ...initialState().settings, topW: 900, topH: 700 } });
    expect(startSize(appStore.getState().settings)).toEqual({ w: 900, h: 700 });
    dropTopSize();
    const s = appStore.getState().settings;
    expect('topW' in s || 'topH' in s).toBe(false);
    expect(startSize(s)).toEqual({ w: 800, h: 600 });
  });

  it('asks for one placement at a time: only the newest waiting size goes, on the next frame, and failures are ignored', async () => {
    const sent: number[] = [];
    const pending: (() => void)[] = [];
    const frames: (() => void)[] = [];
    const place = (size: { w: number; h: number }) => {
      sent.push(size.w);
      return new Promise<void>((_, reject) => pending.push(() => reject(new Error('falló'))));
    };
    const ask = placementQueue(place, (run) => frames.push(run));
    ask({ w: 600, h: 500 });
    ask({ w: 610, h: 500 });
    ask({ w: 620, h: 500 });
    expect(sent).toEqual([600]);
    pending.shift()!();
    await new Promise((r) => setTimeout(r, 0));
    expect(sent).toEqual([600]);
    ask({ w: 630, h: 500 });
    frames.shift()!();
    expect(sent).toEqual([600, 630]);
    pending.shift()!();
    await new Promise((r) => setTimeout(r, 0));
    expect(frames).toHaveLength(0);
    ask({ w: 640, h: 500 });
    expect(sent).toEqual([600, 630, 640]);
  });
});
