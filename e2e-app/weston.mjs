// A Wayland session for one test: weston's headless back end with Xwayland.
// Weston names the X display it opened in its log.
import { mkdirSync, readFileSync } from 'node:fs';
import { mkdir, writeFile } from 'node:fs/promises';
import path from 'node:path';
import { startDaemon } from './bus.mjs';
import { waitFor } from './harness.mjs';

/**
 * Starts weston with its files under `root`; answers the environment a client
 * of that session gets (WAYLAND_DISPLAY, DISPLAY of its Xwayland) and `stop`.
 */
export async function startWeston(root, { width = 1920, height = 1080 } = {}) {
  const runtime = path.join(root, 'weston-run');
  await mkdir(runtime, { mode: 0o700, recursive: true });
  const log = path.join(root, 'weston.log');
  await writeFile(path.join(root, 'weston.ini'), '[core]\nidle-time=0\n[shell]\npanel-position=none\n');
  // Xwayland puts its socket there; under Xvfb it exists already.
  mkdirSync('/tmp/.X11-unix', { recursive: true, mode: 0o1777 });
  const env = { ...process.env, XDG_RUNTIME_DIR: runtime };
  delete env.DISPLAY;
  delete env.WAYLAND_DISPLAY;
  const weston = startDaemon(
    'weston',
    ['--backend=headless-backend.so', '--xwayland', `--width=${width}`, `--height=${height}`, '--socket=wayland-brisel',
      `--config=${path.join(root, 'weston.ini')}`, `--log=${log}`],
    env,
    'ignore',
  );
  const stop = () => weston.kill('SIGTERM');
  try {
    const display = await waitFor(
      () => {
        if (weston.exitCode !== null) throw new Error(`weston ended:\n${readFileSync(log, 'utf8')}`);
        try {
          return /xserver listening on display (:\d+)/.exec(readFileSync(log, 'utf8'))?.[1];
        } catch {
          return null;
        }
      },
      { timeout: 15_000, what: 'the Xwayland display in the weston log' },
    );
    return {
      env: { WAYLAND_DISPLAY: path.join(runtime, 'wayland-brisel'), DISPLAY: display, XDG_SESSION_TYPE: 'wayland' },
      log: () => readFileSync(log, 'utf8'),
      stop,
    };
  } catch (error) {
    stop();
    throw error;
  }
}
