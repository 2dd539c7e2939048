// A GNOME Keyring in a private D-Bus session, for the program's stored keys.
import { mkdir, mkdtemp, rm } from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import { ownerOf, startBus, startDaemon } from './bus.mjs';

/**
 * Starts a bus and an unlocked keyring on it, keeping their files under `root`.
 * Answers the bus address and `stop`, which ends both.
 */
async function startKeyring(root) {
  const started = [];
  const stop = () => {
    for (const child of started.reverse()) child.kill('SIGTERM');
  };
  try {
    const { address, daemon } = await startBus(root);
    started.push(daemon);
    await mkdir(path.join(root, 'run'), { mode: 0o700 });
    const keyring = startDaemon('gnome-keyring-daemon', ['--foreground', '--unlock', '--components=secrets'], {
      PATH: process.env.PATH,
      DBUS_SESSION_BUS_ADDRESS: address,
      HOME: root,
      XDG_DATA_HOME: path.join(root, 'data'),
      XDG_RUNTIME_DIR: path.join(root, 'run'),
    });
    keyring.stdin.end('e2e-password');
    started.push(keyring);
    await ownerOf(address, 'org.freedesktop.secrets');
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
