// What the X screen shows over a window, against what the window's page holds.
//
// The page's DOM can be right while its window shows a blank or an old picture,
// so a check of drawing looks at the screen. The reference is WebKit's own
// picture of the page (the automation's screenshot). Taking it makes WebKit
// draw the window anew, which would mend the very fault looked for: it is taken
// once, after the page has drawn and the screen over it has stopped changing.
import { execFile, spawn } from 'node:child_process';
import { mkdirSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { startDaemon } from './bus.mjs';

// A pixel differs when one of its channels is off by more than this: blending
// and rounding stay under it, a missing or old picture does not.
const CHANNEL = 40;
// Pixels that may differ on a well drawn window: a text caret's blink.
export const MOST_UNLIKE = 64;
// Rounded corners show what lies beneath the window: each corner square is left out.
const CORNER = 24;
// How long the screen may keep changing before it is compared as it is.
const SETTLE_MS = 20_000;

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

/** Reads a binary PPM picture: {width, height, data} with RGB bytes. */
function fromPpm(bytes) {
  const header = /^P6\s+(\d+)\s+(\d+)\s+255\s/.exec(bytes.subarray(0, 64).toString('latin1'));
  if (!header) throw new Error('not a PPM picture');
  const [width, height] = [Number(header[1]), Number(header[2])];
  return { width, height, data: bytes.subarray(header[0].length) };
}

/** A picture ImageMagick's `import` takes with `args` (which say what to take). */
function importPicture(args) {
  return new Promise((resolve, reject) =>
    execFile('import', ['-silent', ...args, '-depth', '8', 'ppm:-'], { encoding: 'buffer', maxBuffer: 64 << 20 }, (error, stdout) =>
      error ? reject(error) : resolve(fromPpm(stdout)),
    ),
  );
}

/** The screen's pixels in `rect` ({x, y, width, height} on the root window). */
export function grab(rect) {
  return importPicture(['-window', 'root', '-crop', `${rect.width}x${rect.height}+${rect.x}+${rect.y}`, '+repage']);
}

/** The picture of X window `id` as the X server holds it (on Xwayland the root shows no windows). */
function grabWindow(id) {
  return importPicture(['-window', id]);
}

/** A PNG picture decoded. */
function fromPng(png) {
  return new Promise((resolve, reject) => {
    const child = spawn('convert', ['png:-', '-alpha', 'off', '-depth', '8', 'ppm:-'], { stdio: ['pipe', 'pipe', 'ignore'] });
    const chunks = [];
    child.stdout.on('data', (chunk) => chunks.push(chunk));
    child.once('error', reject);
    child.once('exit', (code) => (code === 0 ? resolve(fromPpm(Buffer.concat(chunks))) : reject(new Error(`convert ended with ${code}`))));
    child.stdin.end(png);
  });
}

/** The part `rect` (in the picture's pixels) of a picture. */
function crop(picture, rect) {
  const data = Buffer.alloc(rect.width * rect.height * 3);
  for (let y = 0; y < rect.height; y++) {
    const from = 3 * ((rect.y + y) * picture.width + rect.x);
    picture.data.copy(data, 3 * y * rect.width, from, from + 3 * rect.width);
  }
  return { width: rect.width, height: rect.height, data };
}

const inside = (x, y, r) => x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;

/** The pixels in which two pictures of one size differ, leaving out the rectangles `skip` and the corners. */
export function unlike(a, b, skip = []) {
  if (a.width !== b.width || a.height !== b.height) return { count: a.width * a.height, box: 'pictures of other sizes' };
  const { width, height } = a;
  const corner = (x, y) => (x < CORNER || x >= width - CORNER) && (y < CORNER || y >= height - CORNER);
  let count = 0;
  let [left, top, right, bottom] = [width, height, -1, -1];
  for (let y = 0; y < height; y++)
    for (let x = 0; x < width; x++) {
      const i = 3 * (y * width + x);
      const off = Math.max(Math.abs(a.data[i] - b.data[i]), Math.abs(a.data[i + 1] - b.data[i + 1]), Math.abs(a.data[i + 2] - b.data[i + 2]));
      if (off <= CHANNEL || corner(x, y) || skip.some((r) => inside(x, y, r))) continue;
      count++;
      [left, top, right, bottom] = [Math.min(left, x), Math.min(top, y), Math.max(right, x), Math.max(bottom, y)];
    }
  return { count, box: count ? `${right - left + 1}x${bottom - top + 1}+${left}+${top}` : '' };
}

/** How many colours a picture holds, counting up to `most`. */
export function colours(picture, most = 16) {
  const seen = new Set();
  for (let i = 0; i + 2 < picture.data.length && seen.size < most; i += 3) seen.add(picture.data.readUIntBE(i, 3));
  return seen.size;
}

/** The screen over `rect` once it has stopped changing (or as it is after SETTLE_MS); `take` grabs it. */
export async function settled(rect, skip = [], take = () => grab(rect)) {
  let last = await take();
  for (const deadline = Date.now() + SETTLE_MS; Date.now() < deadline; ) {
    await sleep(250);
    const next = await take();
    if (unlike(last, next, skip).count <= MOST_UNLIKE) return next;
    last = next;
  }
  return last;
}

// In the page: counts every change of the DOM from its first call on (the
// mascots' blinks left out) and answers the count.
const CHANGES = `
  if (!window.__screenChanges) {
    const counter = (window.__screenChanges = { count: 0 });
    const blink = (node) => (node instanceof Element ? node : node.parentElement)?.closest('svg.bsl');
    new MutationObserver((records) => {
      if (records.some((r) => !blink(r.target))) counter.count++;
    }).observe(document, { subtree: true, childList: true, attributes: true, characterData: true });
  }
  return window.__screenChanges.count;`;

// In the page: hides the scroll bars (they fade in and out by themselves as
// the pointer passes), waits until no animation that ends is running (for at
// most 10 s), then for two frames (the second begins once the first is drawn),
// and answers the rectangles of the mascots (they blink by themselves) and of
// `box`, and the count of changes.
const DRAWN = `
  const [box, done] = arguments;
  if (!document.getElementById('screen-check')) {
    const style = Object.assign(document.createElement('style'), { id: 'screen-check' });
    style.textContent = '*::-webkit-scrollbar { display: none !important; }';
    document.head.append(style);
  }
  const changes = () => { ${CHANGES} };
  changes();
  const deadline = Date.now() + 10000;
  const moving = () => document.getAnimations().some((a) => a.playState === 'running' && Number.isFinite(a.effect?.getComputedTiming().endTime));
  const rect = (e) => { const r = e.getBoundingClientRect(); return { x: Math.round(r.left), y: Math.round(r.top), width: Math.round(r.width), height: Math.round(r.height) }; };
  const answer = () => done({
    mascots: [...document.querySelectorAll('svg.bsl')].map(rect),
    box: box && document.querySelector(box) ? rect(document.querySelector(box)) : null,
    changes: changes(),
  });
  (function wait() {
    if (moving() && Date.now() < deadline) setTimeout(wait, 50);
    else requestAnimationFrame(() => requestAnimationFrame(answer));
  })();`;

// Times a comparison is made again when the page changed while it was made (a
// notice that went away, say); the last one counts whatever happened.
const ATTEMPTS = 3;

let shots = 0;

/**
 * Compares what the screen shows over window `label` with what its page holds;
 * answers the pixels that differ ({count, box}). `box` (a selector) bounds the
 * comparison to one element: the window's transparent margin shows what lies
 * beneath. `ownPicture` compares the window's own picture on the X server
 * instead of the screen (on Xwayland, where the root shows no windows).
 * With BRISEL_E2E_SHOTS set, both pictures are saved in that folder as `what`.
 */
export async function unlikePage(app, label, what, options = {}) {
  for (let attempt = 1; ; attempt++) {
    const result = await compareOnce(app, label, what, options);
    if (!result.changed || attempt === ATTEMPTS) return result;
  }
}

async function compareOnce(app, label, what, { box = null, ownPicture = false }) {
  // The pointer rests in a corner, where it makes nothing look hovered.
  await app.pointTo(label, 0, 0);
  const page = await app.executeAsync(label, DRAWN, [box]);
  if (box && !page.box) throw new Error(`no ${box} in the ${label} window`);
  const at = await app.geometry(label);
  let area = page.box ?? { x: 0, y: 0, width: at.width, height: at.height };
  const id = (await app.xWindows())[label];
  if (ownPicture) {
    // The X server leaves out what lies off the screen.
    const { width, height } = await grabWindow(id);
    area = { ...area, width: Math.min(area.width, width - area.x), height: Math.min(area.height, height - area.y) };
  }
  const skip = page.mascots.map((m) => ({ ...m, x: m.x - area.x, y: m.y - area.y }));
  const take = ownPicture ? async () => crop(await grabWindow(id), area) : () => grab({ ...area, x: at.x + area.x, y: at.y + area.y });
  const screen = await settled(area, skip, take);
  // A window manager may hold a window smaller than its page: what the window shows is compared.
  const picture = await fromPng(await app.screenshot(label));
  if (picture.width < area.x + area.width || picture.height < area.y + area.height)
    throw new Error(`the page's picture is ${picture.width}x${picture.height}, its window ${at.width}x${at.height}`);
  const held = crop(picture, area);
  if (colours(held) < 2) throw new Error(`the page itself holds one colour in the ${label} window at ${what}`);
  if (process.env.BRISEL_E2E_SHOTS) save(what, screen, held);
  const changed = (await app.execute(label, CHANGES)) !== page.changes;
  return { ...unlike(screen, held, skip), changed };
}

function save(what, screen, held) {
  const folder = process.env.BRISEL_E2E_SHOTS;
  mkdirSync(folder, { recursive: true });
  const name = `${String(++shots).padStart(2, '0')}-${what.replace(/[^\w]+/g, '-')}`;
  for (const [suffix, p] of [['screen', screen], ['page', held]])
    writeFileSync(path.join(folder, `${name}-${suffix}.ppm`), Buffer.concat([Buffer.from(`P6\n${p.width} ${p.height}\n255\n`), p.data]));
}

/** Starts a compositing manager on the X display; answers its process, which the caller ends. */
export function startCompositor() {
  return startDaemon('xcompmgr', [], process.env, 'ignore');
}
