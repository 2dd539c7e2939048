// A PulseAudio server of the test's own: a null sink whose monitor is the
// default source stands in for a microphone, and a second null sink is the
// default output, so what the program says does not reach the microphone.
import { spawn } from 'node:child_process';
import { appendFileSync, existsSync } from 'node:fs';
import { mkdir, mkdtemp, rm } from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import { run, waitFor } from './harness.mjs';

export const MIC_SINK = 'brisel_mic';

/**
 * Starts the server with its socket where clients look by default,
 * `runtimeDir`/pulse/native: the web view's sandbox lets its pages reach the
 * sound server there. Answers {play(wav), stop}; `play` sends a WAV file into
 * the microphone and waits for its end.
 */
export async function startSoundServer(runtimeDir) {
  const dir = await mkdtemp(path.join(process.env.BRISEL_E2E_TMP || os.tmpdir(), 'brisel-sound-'));
  await mkdir(path.join(runtimeDir, 'pulse'), { recursive: true, mode: 0o700 });
  const socket = path.join(runtimeDir, 'pulse', 'native');
  const child = spawn(
    'pulseaudio',
    [
      '-n', '--daemonize=no', '--exit-idle-time=-1', '--disable-shm=yes', '--use-pid-file=no',
      '-L', `module-native-protocol-unix auth-anonymous=1 socket=${socket}`,
      '-L', `module-null-sink sink_name=${MIC_SINK} sink_properties=device.description=Entrada_del_microfono`,
      // Capture devices leave monitors out, so the monitor is offered again as a source of its own.
      '-L', `module-remap-source master=${MIC_SINK}.monitor source_name=${MIC_SINK}_in source_properties=device.description=Microfono_de_prueba`,
      '-L', 'module-null-sink sink_name=brisel_out sink_properties=device.description=Parlantes_de_prueba',
    ],
    { env: { ...process.env, HOME: dir, PULSE_RUNTIME_PATH: dir }, stdio: 'ignore' },
  );
  if (process.env.BRISEL_E2E_PIDS && child.pid) appendFileSync(process.env.BRISEL_E2E_PIDS, `${child.pid}\n`);
  const address = `unix:${socket}`;
  const env = { ...process.env, PULSE_SERVER: address };
  const stop = async () => {
    child.kill('SIGTERM');
    await rm(dir, { recursive: true, force: true });
  };
  try {
    await waitFor(() => existsSync(socket), { timeout: 15_000, what: 'the sound server' });
    await run('pactl', ['set-default-source', `${MIC_SINK}_in`], { env });
    await run('pactl', ['set-default-sink', 'brisel_out'], { env });
  } catch (error) {
    await stop();
    throw error;
  }
  return {
    play: (wav) => run('paplay', [`--device=${MIC_SINK}`, wav], { env, timeout: 30_000 }),
    stop,
  };
}
