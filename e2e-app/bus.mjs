// A private D-Bus session bus for one test, and the daemons a test puts on it
// (noted, so scripts/e2e-app ends them whatever happens to the test).
import { spawn } from 'node:child_process';
import { appendFileSync } from 'node:fs';
import path from 'node:path';
import { repoRoot, run, waitFor } from './harness.mjs';

/** Starts a helper program whose end the caller owns. */
export function startDaemon(file, args, env = process.env, stdio = ['pipe', 'pipe', 'ignore']) {
  const child = spawn(file, args, { env, stdio });
  if (process.env.BRISEL_E2E_PIDS && child.pid) appendFileSync(process.env.BRISEL_E2E_PIDS, `${child.pid}\n`);
  return child;
}

/** Answers the first line `child` writes on its standard output. */
function firstLine(child, what) {
  return new Promise((resolve, reject) => {
    let text = '';
    child.stdout.on('data', (chunk) => {
      text += chunk;
      if (text.includes('\n')) resolve(text.split('\n')[0]);
    });
    child.once('exit', () => reject(new Error(`${what} ended`)));
  });
}

/** Every line `child` writes on its standard output, as it comes. */
export function linesOf(child) {
  const lines = [];
  let rest = '';
  child.stdout.on('data', (chunk) => {
    const parts = (rest + chunk).split('\n');
    rest = parts.pop();
    lines.push(...parts);
  });
  return lines;
}

/** Starts a bus that starts nothing on demand, its socket in `root`; answers its address and the daemon. */
export async function startBus(root) {
  const config = path.join(repoRoot, 'e2e-app/bus.conf');
  const daemon = startDaemon('dbus-daemon', [`--config-file=${config}`, `--address=unix:dir=${root}`, '--nofork', '--print-address=1']);
  return { address: await firstLine(daemon, 'dbus-daemon'), daemon };
}

/** Waits until `name` has an owner on the bus at `address`. */
export function ownerOf(address, name) {
  const ask = ['--bus=' + address, '--print-reply', '--dest=org.freedesktop.DBus', '/org/freedesktop/DBus',
    'org.freedesktop.DBus.NameHasOwner', 'string:' + name];
  return waitFor(async () => (await run('dbus-send', ask)).includes('boolean true'), { what: `${name} on the bus` });
}
