// The panel at the top place is stretched with the mouse from its right
// grip, then set back to its usual size with a double click on the grip.
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { after, before, test } from 'node:test';
import { App, run, waitFor } from './harness.mjs';
import { appState } from './seed.mjs';

let app;
before(async () => {
  app = await App.launch({ dataFiles: { 'brisel.json': JSON.stringify(appState({ settings: { place: 'top' } })) } });
});
after(async () => {
  await app?.stop();
});

async function geometry() {
  const info = await run('xwininfo', ['-id', (await app.xWindows()).main]);
  const field = (name) => Number(new RegExp(`${name}:\\s+(-?\\d+)`).exec(info)[1]);
  return { x: field('Absolute upper-left X'), y: field('Absolute upper-left Y'), width: field('Width'), height: field('Height') };
}

const saved = async () => JSON.parse(await readFile(app.dataPath('brisel.json'), 'utf8')).state.settings;
const xdotool = (...args) => run('xdotool', args.map(String));

async function sizeIs(width, height) {
  let last;
  await waitFor(
    async () => {
      last = await geometry();
      return last.width === width && last.height === height;
    },
    { timeout: 15_000, what: `the panel at ${width} x ${height}` },
  ).catch(() => {});
  assert.deepEqual([last.width, last.height], [width, height]);
  return last;
}

test('dragging the right grip 50 px widens the panel by 100 px and keeps the size; a double click brings back 800 x 600', async () => {
  await waitFor(() => app.execute('island', 'return !!document.querySelector(".island-pill");'), { timeout: 20_000, what: 'the island' });
  await xdotool('key', 'ctrl+alt+b');
  await waitFor(async () => (await app.mapState('main')) === 'IsViewable', { what: 'the panel shown' });
  await waitFor(() => app.execute('main', 'return !!document.querySelector(".top-grip.right");'), { what: 'the grips' });
  const start = await sizeIs(800, 600);

  const x = start.x + start.width - 3;
  const y = start.y + Math.round(start.height / 2);
  await xdotool('mousemove', x, y);
  await xdotool('mousedown', 1);
  for (const dx of [10, 25, 40, 50]) await xdotool('mousemove', x + dx, y);
  const wide = await sizeIs(900, 600);
  await xdotool('mouseup', 1);
  assert.ok(Math.abs(wide.x + wide.width / 2 - (start.x + start.width / 2)) <= 1, 'the panel stays centred');
  await waitFor(async () => (await saved()).topW === 900, { what: 'the size in the store file' });
  assert.equal((await saved()).topH, 600);

  const grip = await geometry();
  await xdotool('mousemove', grip.x + grip.width - 3, y);
  await xdotool('click', '--repeat', 2, '--delay', 80, 1);
  await sizeIs(800, 600);
  await waitFor(async () => !('topW' in (await saved())) && !('topH' in (await saved())), { what: 'the stored size removed' });
});
