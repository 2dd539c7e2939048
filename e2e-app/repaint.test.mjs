// Text that moves on a transparent page leaves nothing behind on screen: every
// place the text left shows what a fresh render of the window shows there.
// (WebKitGTK's drawing without accelerated compositing blends each update of a
// transparent page over the view's old pixels; this catches it.)
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { App, run, waitFor } from './harness.mjs';
import { grab } from './screen.mjs';
import { appState } from './seed.mjs';

const BOX = { width: 260, height: 70 }; // the moving text's box, in pixels
const STEPS = [40, 130, 220, 310]; // its top at each step; the boxes do not overlap
const LEFT = 40;

let app;
before(async () => {
  app = await App.launch({ dataFiles: { 'brisel.json': JSON.stringify(appState()) } });
  await waitFor(async () => (await app.mapState('main')) === 'IsViewable', { what: 'the page to show main' });
});

after(async () => {
  await app?.stop();
});

/** What the screen shows over the window, with its place and a reader of its pixels. */
async function capture() {
  const g = await app.geometry('main');
  const { data } = await grab(g);
  assert.equal(data.length, g.width * g.height * 3, 'a whole capture of the window');
  return { ...g, pixel: (x, y) => data.readUIntBE(3 * (y * g.width + x), 3) };
}

/** The pixels of the text's box at `top` that differ from `background`. */
function differing(shot, top, background) {
  let count = 0;
  for (let y = top; y < top + BOX.height; y++)
    for (let x = LEFT; x < LEFT + BOX.width; x++) if (shot.pixel(x, y) !== background) count++;
  return count;
}

test('text moved across a transparent page leaves no old pixels behind', async () => {
  const id = (await app.xWindows()).main;
  const { width, height } = await app.geometry('main');
  assert.ok(width >= LEFT + BOX.width + 20 && height >= STEPS.at(-1) + BOX.height + 20, `main is ${width}x${height}`);

  // Only the moving text on a transparent page, over the window's own backdrop.
  await app.execute(
    'main',
    `const [left, top, w, h] = arguments;
     const style = document.createElement('style');
     style.textContent = 'html, body { background: transparent !important; } #root { display: none !important; }' +
       '#moving { position: fixed; left: ' + left + 'px; width: ' + w + 'px; height: ' + h + 'px; margin: 0;' +
       ' font: bold 44px sans-serif; line-height: ' + h + 'px; color: #fff; background: transparent; }';
     document.head.append(style);
     const text = document.createElement('p');
     text.id = 'moving';
     text.textContent = 'Se mueve';
     text.style.top = top + 'px';
     document.body.append(text);`,
    [LEFT, STEPS[0], BOX.width, BOX.height],
  );
  // A place the text never reaches shows the backdrop alone.
  const backdrop = async () => (await capture()).pixel(LEFT + BOX.width + 10, STEPS.at(-1) + BOX.height + 10);

  let shot;
  for (const top of STEPS) {
    await app.execute('main', 'document.getElementById("moving").style.top = arguments[0] + "px";', [top]);
    shot = await waitFor(
      async () => {
        const s = await capture();
        return differing(s, top, await backdrop()) > 200 ? s : null;
      },
      { what: `the text drawn at ${top} px` },
    );
  }

  // A fresh render of the window: a new size makes the web view draw it whole.
  await run('xdotool', ['windowsize', id, String(width + 1), String(height)]);
  await waitFor(async () => (await app.geometry('main')).width === width + 1, { what: 'the new size' });
  const fresh = await waitFor(
    async () => {
      const s = await capture();
      return differing(s, STEPS.at(-1), await backdrop()) > 200 ? s : null;
    },
    { what: 'the text drawn after the new size' },
  );

  const background = await backdrop();
  for (const top of STEPS.slice(0, -1)) {
    assert.equal(differing(shot, top, background), 0, `pixels left behind where the text was at ${top} px`);
    let unlike = 0;
    for (let y = top; y < top + BOX.height; y++)
      for (let x = LEFT; x < LEFT + BOX.width; x++) if (shot.pixel(x, y) !== fresh.pixel(x, y)) unlike++;
    assert.equal(unlike, 0, `the place the text left at ${top} px differs from a fresh render`);
  }
});
