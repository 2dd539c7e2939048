// The desktop entry that makes Brisel the handler of brisel:// links: its Exec
// line reads back as the program's path whatever characters the path holds,
// and the entry `make install` puts in a prefix lets xdg-open, on a window
// manager that no desktop environment names, hand a link to the running copy.
import assert from 'node:assert/strict';
import { chmod, mkdir, mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { App, binary, repoRoot, run, waitFor } from './harness.mjs';

let root;
before(async () => {
  root = await mkdtemp(path.join(process.env.BRISEL_E2E_TMP || os.tmpdir(), 'brisel-entry-'));
});
after(async () => {
  if (root) await rm(root, { recursive: true, force: true });
});

const writeEntry = (args, env = process.env) => run(path.join(repoRoot, 'scripts/desktop-entry'), args, { env });
const execLine = async (folder) => /^Exec=(.*)$/m.exec(await readFile(path.join(folder, 'brisel.desktop'), 'utf8'))[1];

test('the Exec line names the program as a desktop reads it back, quoted only where a character needs it', async () => {
  const cases = [
    ['plain', false],
    ['Mis programas', true],
    ['a"b`c$d\\e', true],
    ["it's (here) ~ & ; * ? # < > |", true],
  ];
  for (const [folder, quoted] of cases) {
    const place = path.join(root, 'exec', folder);
    await mkdir(place, { recursive: true });
    // A stand-in program that writes how it was started.
    const program = path.join(place, 'brisel');
    const said = path.join(root, 'exec', 'said');
    await writeFile(program, `#!/bin/sh\nprintf '%s\\n' "$0" "$@" > '${said}'\n`);
    await chmod(program, 0o755);
    const apps = path.join(root, 'exec', 'applications');
    await writeEntry(['--no-register', apps, program, 'brisel']);

    await run('desktop-file-validate', [path.join(apps, 'brisel.desktop')]);
    const exec = await execLine(apps);
    assert.equal(exec.startsWith('"'), quoted, exec);
    if (!quoted) assert.equal(exec, `${program} %u`);
    await rm(said, { force: true });
    // GLib's reader, which the desktops built on it use.
    await run('gio', ['launch', path.join(apps, 'brisel.desktop'), 'brisel://x']);
    const started = await waitFor(async () => (await readFile(said, 'utf8').catch(() => '')).split('\n').slice(0, -1), {
      timeout: 10_000,
      what: `the program under ${folder} to start`,
    });
    assert.deepEqual(started, [program, 'brisel://x'], exec);
  }
});

test('the entry `make install` puts in the prefix opens brisel:// links through xdg-open with no desktop named, in the running copy', async () => {
  const prefix = path.join(root, 'prefix');
  const home = path.join(root, 'home');
  const config = path.join(home, 'config');
  await mkdir(config, { recursive: true });
  // No desktop is named: xdg-open and xdg-mime take their generic way.
  const env = { ...process.env, HOME: home, XDG_CONFIG_HOME: config, XDG_DATA_HOME: path.join(home, 'data') };
  for (const name of ['XDG_CURRENT_DESKTOP', 'DESKTOP_SESSION', 'XDG_SESSION_DESKTOP', 'KDE_FULL_SESSION', 'GNOME_DESKTOP_SESSION_ID'])
    delete env[name];
  await run('cmake', ['--install', path.dirname(binary), '--prefix', prefix], { env, timeout: 120_000 });

  const apps = path.join(prefix, 'share/applications');
  const entry = await readFile(path.join(apps, 'brisel.desktop'), 'utf8');
  assert.match(entry, /^MimeType=x-scheme-handler\/brisel;$/m);
  assert.match(entry, /^Icon=brisel$/m);
  assert.equal(await execLine(apps), `${path.join(prefix, 'bin/brisel')} %u`);
  await readFile(path.join(prefix, 'share/icons/hicolor/128x128/apps/brisel.png'));
  assert.match(await readFile(path.join(apps, 'mimeinfo.cache'), 'utf8'), /^x-scheme-handler\/brisel=brisel.desktop;$/m);
  assert.match(await readFile(path.join(config, 'mimeapps.list'), 'utf8'), /^x-scheme-handler\/brisel=brisel.desktop;?$/m);

  const app = await App.launch({ program: path.join(prefix, 'bin/brisel') });
  try {
    await app.execute('main', "window.__links = []; window.__BRISEL_INTERNALS__.listen('deep-link', (l) => window.__links.push(l));");
    await run('xdg-open', ['brisel://invite/abc'], {
      env: {
        ...env,
        HOME: app.dirs.home,
        XDG_RUNTIME_DIR: app.dirs.runtime,
        XDG_DATA_HOME: app.dirs.data,
        XDG_DATA_DIRS: path.join(prefix, 'share'),
        BROWSER: 'false', // no browser stands in for a missing handler
      },
      timeout: 60_000,
    });
    const heard = await waitFor(() => app.execute('main', 'return window.__links.length ? window.__links : null;'), {
      timeout: 10_000,
      what: 'the link in the page',
    });
    assert.deepEqual(heard, ['brisel://invite/abc']);
  } finally {
    await app.stop();
  }
});
