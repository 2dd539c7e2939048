// An X screen of a given size for one test, beside the runner's own: Xvfb
// picks a free display itself, and openbox manages its windows.
import { startDaemon } from './bus.mjs';
import { run, waitFor } from './harness.mjs';

/** Starts the screen; answers {display, env (its DISPLAY for a program), stop}. */
export async function startScreen({ width, height }) {
  const xvfb = startDaemon('Xvfb', ['-displayfd', '1', '-nolisten', 'tcp', '-screen', '0', `${width}x${height}x24`], process.env, ['ignore', 'pipe', 'ignore']);
  let wm = null;
  const stop = () => {
    wm?.kill('SIGTERM');
    xvfb.kill('SIGTERM');
  };
  try {
    let text = '';
    xvfb.stdout.on('data', (chunk) => (text += chunk));
    const number = await waitFor(() => {
      if (xvfb.exitCode !== null) throw new Error('Xvfb ended');
      return /^(\d+)\n/.exec(text)?.[1];
    }, { timeout: 15_000, what: 'the display Xvfb chose' });
    const env = { ...process.env, DISPLAY: `:${number}` };
    wm = startDaemon('openbox', [], env, 'ignore');
    await waitFor(async () => /window id/.test(await run('xprop', ['-root', '_NET_SUPPORTING_WM_CHECK'], { env }).catch(() => '')), {
      timeout: 15_000,
      what: 'openbox on the new display',
    });
    return { display: env.DISPLAY, env: { DISPLAY: env.DISPLAY }, stop };
  } catch (error) {
    stop();
    throw error;
  }
}
