// A GNOME Keyring in a private D-Bus session, for the program's stored keys.
import { spawn } from 'node:child_process';
import { appendFileSync } from 'node:fs';
import { mkdir, mkdtemp, rm, writeFile } from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import { run, waitFor } from './harness.mjs';

// A session bus that starts nothing on demand.
const busConfig = (dir) => `<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-BUS Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=${dir}</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
`;

/**
 * Starts a bus and an unlocked keyring on it, keeping their files under `root`.
 * Answers the bus address and `stop`, which ends both.
 */
async function startKeyring(root) {
  const started = [];
  const startDaemon = (file, args, env) => {
    const child = spawn(file, args, { env, stdio: ['pipe', 'pipe', 'ignore'] });
    started.push(child);
    if (process.env.BRISEL_E2E_PIDS && child.pid) appendFileSync(process.env.BRISEL_E2E_PIDS, `${child.pid}\n`);
    return child;
  };
  const stop = () => {
    for (const child of started.reverse()) child.kill('SIGTERM');
  };
  try {
    await writeFile(path.join(root, 'bus.conf'), busConfig(root));
    const bus = startDaemon('dbus-daemon', [`--config-file=${path.join(root, 'bus.conf')}`, '--nofork', '--print-address=1']);
    const address = await new Promise((resolve, reject) => {
      let text = '';
      bus.stdout.on('data', (chunk) => {
        text += chunk;
        if (text.includes('\n')) resolve(text.split('\n')[0]);
      });
      bus.once('exit', () => reject(new Error('dbus-daemon ended')));
    });
    await mkdir(path.join(root, 'run'), { mode: 0o700 });
    const keyring = startDaemon('gnome-keyring-daemon', ['--foreground', '--unlock', '--components=secrets'], {
      PATH: process.env.PATH,
      DBUS_SESSION_BUS_ADDRESS: address,
      HOME: root,
      XDG_DATA_HOME: path.join(root, 'data'),
      XDG_RUNTIME_DIR: path.join(root, 'run'),
    });
    keyring.stdin.end('e2e-password');
    const ask = ['--bus=' + address, '--print-reply', '--dest=org.freedesktop.DBus', '/org/freedesktop/DBus',
      'org.freedesktop.DBus.NameHasOwner', 'string:org.freedesktop.secrets'];
    await waitFor(async () => (await run('dbus-send', ask)).includes('boolean true'), { what: 'the keyring on the bus' });
    return { address, stop };
  } catch (error) {
    stop();
    throw error;
  }
}

/**
 * A keyring in a temporary folder, made the one that this test process and the
 * programs it starts use. Answers `stop`, which ends it and removes the folder.
 */
export async function privateKeyring(prefix) {
  const root = await mkdtemp(path.join(process.env.BRISEL_E2E_TMP || os.tmpdir(), prefix));
  const remove = () => rm(root, { recursive: true, force: true });
  let keyring;
  try {
    keyring = await startKeyring(root);
  } catch (error) {
    await remove();
    throw error;
  }
  process.env.DBUS_SESSION_BUS_ADDRESS = keyring.address;
  return {
    stop: async () => {
      keyring.stop();
      await remove();
    },
  };
}
