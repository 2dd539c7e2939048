// Starts the real program under the X display of the caller, with private
// XDG folders and HOME, and drives its five pages through WebKitWebDriver.
// A program can be quit and started again on the same folders.
//
// The harness owns the program's process (so tests can read its exit status):
// the program is started with WEBKIT_INSPECTOR_SERVER and `--automation`, and
// WebKitWebDriver attaches to it with --target.
import { execFile, spawn } from 'node:child_process';
import { appendFileSync, readFileSync, readdirSync } from 'node:fs';
import { chmod, mkdir, mkdtemp, rm, writeFile } from 'node:fs/promises';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { Driver } from './webdriver.mjs';

export const repoRoot = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
export const binary = path.resolve(repoRoot, process.env.BRISEL_BIN || 'build/test/brisel');
export const LABELS = ['main', 'quick', 'popup', 'island', 'toasts'];
// The build's default application id, which names the data folder under XDG_DATA_HOME.
export const APP_ID = 'com.brisel.app';
// How long one call that asks a page which window it is may take.
const PROBE_TIMEOUT_MS = 10_000;

/** Polls `probe` until it returns a truthy value, which is returned. */
export async function waitFor(probe, { timeout = 30_000, interval = 50, what = 'condition' } = {}) {
  const deadline = Date.now() + timeout;
  let last;
  for (;;) {
    try {
      const value = await probe();
      if (value) return value;
      last = value;
    } catch (e) {
      last = e;
    }
    if (Date.now() > deadline)
      throw new Error(`timed out after ${timeout} ms waiting for ${what}; last: ${last instanceof Error ? last.message : JSON.stringify(last)}`);
    await new Promise((r) => setTimeout(r, interval));
  }
}

/** Answers what `promise` settles with, or null once `ms` have passed. */
export function within(promise, ms) {
  let timer;
  const late = new Promise((resolve) => (timer = setTimeout(() => resolve(null), ms)));
  return Promise.race([promise, late]).finally(() => clearTimeout(timer));
}

/** Runs a program from an argument vector and answers its standard output. */
export function run(file, args, { env, timeout = 20_000 } = {}) {
  return new Promise((resolve, reject) => {
    execFile(file, args, { env, timeout, encoding: 'utf8' }, (error, stdout, stderr) => {
      if (error) reject(new Error(`${file} ${args.join(' ')}: ${error.message} ${stderr}`));
      else resolve(stdout);
    });
  });
}

/** Where X window `id` is on the screen: {x, y, width, height} in pixels. */
export async function windowPlace(id, env) {
  const info = await run('xwininfo', ['-id', String(id)], { env });
  const field = (name) => Number(new RegExp(`${name}:\\s+(-?\\d+)`).exec(info)[1]);
  return { x: field('Absolute upper-left X'), y: field('Absolute upper-left Y'), width: field('Width'), height: field('Height') };
}

export function freePort() {
  return new Promise((resolve, reject) => {
    const server = net.createServer();
    server.once('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

// Looked up in the kernel's table rather than by connecting: the program's
// inspector server would take a probe connection for a client.
function listening(port) {
  const local = `0100007F:${port.toString(16).toUpperCase().padStart(4, '0')}`;
  return readFileSync('/proc/net/tcp', 'utf8')
    .split('\n')
    .some((line) => {
      const fields = line.trim().split(/\s+/);
      return fields[1] === local && fields[3] === '0A';
    });
}

/** The process ids below `pid`, children first. */
export function descendants(pid) {
  const children = new Map();
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, 'utf8');
      const ppid = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
      if (!children.has(ppid)) children.set(ppid, []);
      children.get(ppid).push(Number(entry));
    } catch {
      // the process ended meanwhile
    }
  }
  const found = [];
  const queue = [pid];
  while (queue.length) {
    for (const child of children.get(queue.shift()) ?? []) {
      found.push(child);
      queue.push(child);
    }
  }
  return found;
}

export function alive(pid) {
  try {
    process.kill(pid, 0);
    // A zombie still answers; it has ended all the same.
    return !/^\S+ \(.*\) Z/.test(readFileSync(`/proc/${pid}/stat`, 'utf8'));
  } catch {
    return false;
  }
}

// Every process started here is noted, so scripts/e2e-app can end what a
// crashed test run left behind.
function note(pid) {
  if (process.env.BRISEL_E2E_PIDS && pid) appendFileSync(process.env.BRISEL_E2E_PIDS, `${pid}\n`);
}

const live = new Set();
process.on('exit', () => {
  for (const child of live) {
    for (const pid of descendants(child.pid)) {
      try {
        process.kill(pid, 'SIGKILL');
      } catch {}
    }
    child.kill('SIGKILL');
  }
});

function start(file, args, env) {
  const child = spawn(file, args, { env, stdio: ['ignore', 'pipe', 'pipe'] });
  note(child.pid);
  live.add(child);
  let output = '';
  const keep = (chunk) => {
    output = (output + chunk).slice(-20_000);
  };
  child.stdout.on('data', keep);
  child.stderr.on('data', keep);
  const exited = new Promise((resolve) => {
    child.once('error', (error) => resolve({ code: null, signal: null, error }));
    child.once('exit', (code, signal) => {
      live.delete(child);
      resolve({ code, signal });
    });
  });
  return { child, exited, output: () => output };
}

async function end(proc, grace = 5_000) {
  if (proc.child.exitCode !== null || proc.child.signalCode !== null) return;
  proc.child.kill('SIGTERM');
  const done = await within(proc.exited, grace);
  if (!done) proc.child.kill('SIGKILL');
  await proc.exited;
}

export class App {
  /**
   * Starts the program with `args` (after `--automation`) and waits until its five pages are up.
   * `dataFiles` maps file names to the text they hold in the data folder before the start;
   * `root` reuses the folders of an earlier launch (see `relaunch`); `program` runs
   * another copy of the program than BRISEL_BIN (the benchmark starts another program
   * the same way), `env` adds to its environment, and `onSpawn` hears the pid at once.
   */
  static async launch({ args = [], dataFiles = {}, root = null, program = binary, env = {}, onSpawn = null } = {}) {
    const app = new App();
    try {
      await app.#prepare(root, dataFiles);
      await app.#start(program, args, env, onSpawn);
    } catch (error) {
      const output = app.program?.output() ?? '';
      const driverOutput = app.driverProcess?.output() ?? '';
      const status = await within(app.exited ?? Promise.resolve(null), 0);
      await app.stop();
      if (status) error.message += `\nthe program had ended: ${JSON.stringify(status)}`;
      if (output) error.message += `\n--- program output ---\n${output}`;
      if (driverOutput) error.message += `\n--- WebKitWebDriver output ---\n${driverOutput}`;
      throw error;
    }
    return app;
  }

  async #prepare(root, dataFiles) {
    this.root = root ?? (await mkdtemp(path.join(process.env.BRISEL_E2E_TMP || os.tmpdir(), 'brisel-e2e-')));
    const dirs = {};
    for (const name of ['runtime', 'data', 'config', 'cache', 'home']) {
      dirs[name] = path.join(this.root, name);
      await mkdir(dirs[name], { mode: 0o700, recursive: true });
      await chmod(dirs[name], 0o700);
    }
    this.dirs = dirs;
    for (const [name, text] of Object.entries(dataFiles)) {
      await mkdir(path.dirname(this.dataPath(name)), { mode: 0o700, recursive: true });
      await writeFile(this.dataPath(name), text, { mode: 0o600 });
    }
  }

  /** Where the program keeps its file `name`: its folder under XDG_DATA_HOME. */
  dataPath(name = '') {
    return path.join(this.dirs.data, APP_ID, name);
  }

  async #start(program, args, extraEnv, onSpawn) {
    this.env = {
      ...process.env,
      ...extraEnv,
      XDG_RUNTIME_DIR: this.dirs.runtime,
      XDG_DATA_HOME: this.dirs.data,
      XDG_CONFIG_HOME: this.dirs.config,
      XDG_CACHE_HOME: this.dirs.cache,
      HOME: this.dirs.home,
      GDK_BACKEND: 'x11',
      NO_AT_BRIDGE: '1',
    };
    // A Wayland session given in `env` is the program's to handle: it picks its back end itself.
    if (extraEnv.WAYLAND_DISPLAY) delete this.env.GDK_BACKEND;
    else delete this.env.WAYLAND_DISPLAY;
    delete this.env.WEBKIT_INSPECTOR_SERVER;

    const inspector = await freePort();
    this.spawnedAt = performance.timeOrigin + performance.now();
    this.program = start(program, ['--automation', ...args], {
      ...this.env,
      WEBKIT_INSPECTOR_SERVER: `127.0.0.1:${inspector}`,
    });
    this.pid = this.program.child.pid;
    onSpawn?.(this.pid);
    this.exited = this.program.exited;
    await this.#attach(inspector);
  }

  /**
   * Drives a copy of the program that another process started, with `--automation`
   * and its inspector server at 127.0.0.1:`inspector`, as `launch` drives its own;
   * `root` holds the folders it runs on. Stopping it ends the process.
   */
  static async adopt({ pid, inspector, root, env = {} }) {
    const app = new App();
    try {
      await app.#prepare(root, {});
      app.env = { ...process.env, ...env };
      app.pid = pid;
      note(pid);
      app.exited = new Promise((resolve) => {
        const timer = setInterval(() => {
          if (alive(pid)) return;
          clearInterval(timer);
          resolve({ code: null, signal: null });
        }, 50);
        timer.unref();
      });
      await app.#attach(inspector);
    } catch (error) {
      await app.stop();
      throw error;
    }
    return app;
  }

  async #attach(inspector) {
    let gone = null;
    this.exited.then((status) => (gone = status));
    await waitFor(
      async () => {
        if (gone) throw new Error(`the program ended at start: ${JSON.stringify(gone)}`);
        return listening(inspector);
      },
      { what: 'the inspector server of the program' },
    );

    this.inspector = inspector;

    // Every page reports which window it is. While the pages load, a script
    // sent to one can go unanswered for good, or the driver can drop its
    // session when a busy page is slow to answer; the driver is then started
    // afresh on the same program.
    this.handles = await waitFor(
      async () => {
        if (gone) throw new Error(`the program ended at start: ${JSON.stringify(gone)}`);
        if (!this.session) await this.#connect();
        const session = this.session;
        const usual = session.timeout;
        session.timeout = PROBE_TIMEOUT_MS;
        try {
          return await this.#pagesByLabel();
        } catch (error) {
          if (error.name === 'TimeoutError' || error.error === 'invalid session id') {
            console.error(`${error.message}; WebKitWebDriver is started afresh`);
            await this.#disconnect();
          }
          throw error;
        } finally {
          session.timeout = usual;
        }
      },
      { what: 'five loaded pages', interval: 100, timeout: 60_000 },
    );
    this.current = null;
  }

  /** A WebKitWebDriver on the program's inspector server, and a session on it. */
  async #connect() {
    const port = await freePort();
    this.driverProcess = start('WebKitWebDriver', [`--port=${port}`, `--target=127.0.0.1:${this.inspector}`], this.env);
    const driver = new Driver(`http://127.0.0.1:${port}`);
    try {
      await waitFor(async () => (await driver.status()).ready, { what: 'WebKitWebDriver' });
      this.session = await driver.newSession();
      // Finding an element waits for the page to render it.
      await this.session.setTimeouts({ script: 30_000, implicit: 10_000 });
    } catch (error) {
      await this.#disconnect();
      throw error;
    }
  }

  async #disconnect() {
    this.session = null;
    if (this.driverProcess) await end(this.driverProcess);
    this.driverProcess = null;
  }

  /** Each window's handle under its label, once all five pages are loaded; else null. */
  async #pagesByLabel() {
    const handles = await this.session.handles();
    if (handles.length !== LABELS.length) return null;
    const byLabel = {};
    for (const handle of handles) {
      await this.session.switchTo(handle);
      const label = await this.session.execute(
        "const w = document.documentElement.dataset.window; return w && window.__BRISEL_INTERNALS__ ? w : null;",
      );
      if (!label) return null;
      byLabel[label] = handle;
    }
    return byLabel;
  }

  async #enter(label) {
    const handle = this.handles[label];
    if (!handle) throw new Error(`no page for window ${label}`);
    if (this.current !== label) {
      await this.session.switchTo(handle);
      this.current = label;
    }
  }

  /** Runs `script` (a function body) in the page of window `label`. */
  async execute(label, script, args = []) {
    await this.#enter(label);
    return this.session.execute(script, args);
  }

  /** Runs `script` in window `label`; it answers by calling its last argument. */
  async executeAsync(label, script, args = []) {
    await this.#enter(label);
    return this.session.executeAsync(script, args);
  }

  /** Clicks what `selector` (see `Session.find`) finds in window `label`, as the user would. */
  async click(label, selector) {
    await this.#enter(label);
    await this.session.click(await this.session.find(selector));
  }

  /** Types `text` into what `selector` finds in window `label`, key by key. */
  async type(label, selector, text) {
    await this.#enter(label);
    await this.session.type(await this.session.find(selector), text);
  }

  /** Presses the keys of `text` in window `label` wherever its focus is, without choosing a field. */
  async keys(label, text) {
    await this.#enter(label);
    await this.session.keys(text);
  }

  /** Calls a native command from window `label`: answers {ok: value} or {err: rejection}. */
  invoke(label, command, args) {
    return this.executeAsync(
      label,
      `const [command, args, done] = arguments;
       window.__BRISEL_INTERNALS__.invoke(command, args).then(
         (value) => done({ ok: value === undefined ? null : value }),
         (error) => done({ err: error }));`,
      [command, args ?? null],
    );
  }

  /** Runs an X tool (xdotool, xwininfo, ...) on the program's display; answers its output. */
  x(tool, ...args) {
    return run(tool, args.map(String), { env: this.env });
  }

  /** Where window `label` is on the screen: {x, y, width, height} in pixels. */
  async geometry(label) {
    return windowPlace((await this.xWindows())[label], this.env);
  }

  /**
   * Where on the screen the middle of what the CSS `selector` finds in window
   * `label` is, or the point `at` [x, y] (page pixels) inside it, as xdotool takes it.
   */
  async screenPoint(label, selector, at = null) {
    const box = await this.execute(
      label,
      'const e = document.querySelector(arguments[0]); if (!e) return null; const r = e.getBoundingClientRect(); return [r.left, r.top, r.width, r.height, devicePixelRatio];',
      [selector],
    );
    if (!box) throw new Error(`nothing in ${label} matches ${selector}`);
    const [left, top, width, height, scale] = box;
    const [dx, dy] = at ?? [width / 2, height / 2];
    const win = await this.geometry(label);
    return [win.x + (left + dx) * scale, win.y + (top + dy) * scale].map((n) => String(Math.round(n)));
  }

  /** Moves the X pointer there (see `screenPoint`). */
  async pointAt(label, selector, at = null) {
    await this.x('xdotool', 'mousemove', '--sync', ...(await this.screenPoint(label, selector, at)));
  }

  /**
   * Clicks `button` with the X pointer there (see `screenPoint`): nothing is
   * scrolled into view first, and whatever lies on top there (a scroll bar,
   * another window, the bubble) takes the click.
   */
  async pointerClick(label, selector, { button = 1, at = null } = {}) {
    await this.pointAt(label, selector, at);
    await this.x('xdotool', 'click', button);
  }

  /** The X window of each label, found among the program's windows by their role. */
  async xWindows() {
    if (this.xids) return this.xids;
    this.xids = await waitFor(
      async () => {
        // xdotool's pid filter alone lets other programs' windows through: the pid is checked again.
        const search = ['search', '--all', '--pid', String(this.pid), '--name', '.'];
        const ids = (await this.x('xdotool', ...search).catch(() => '')).split(/\s+/).filter(Boolean);
        const byRole = {};
        for (const id of ids) {
          const props = await this.x('xprop', '-notype', '-id', id, '_NET_WM_PID', 'WM_WINDOW_ROLE');
          const role = /WM_WINDOW_ROLE = "([^"]*)"/.exec(props)?.[1];
          if (/_NET_WM_PID = (\d+)/.exec(props)?.[1] !== String(this.pid) || !LABELS.includes(role)) continue;
          if (byRole[role]) throw new Error(`two windows have the role ${role}: ${byRole[role]} and ${id}`);
          byRole[role] = id;
        }
        return Object.keys(byRole).length === LABELS.length ? byRole : null;
      },
      { what: 'the X windows of the five labels', interval: 200 },
    );
    return this.xids;
  }

  /** Moves the pointer to (`x`, `y`) of the page in window `label`. */
  async pointTo(label, x, y) {
    await this.#enter(label);
    await this.session.pointTo(x, y);
  }

  /** WebKit's own picture of the page in window `label`, as PNG bytes (see e2e-app/screen.mjs). */
  async screenshot(label) {
    await this.#enter(label);
    return this.session.screenshot();
  }

  /**
   * IsUnMapped, IsUnviewable or IsViewable as X says; IsVeiled for a window
   * mapped behind an empty shape, which is on the server but not on screen.
   */
  async mapState(label) {
    const id = (await this.xWindows())[label];
    const info = await this.x('xwininfo', '-shape', '-id', id);
    const state = /Map State: (\w+)/.exec(info)?.[1];
    return state === 'IsViewable' && /Window shape extents:\s+0x0\b/.test(info) ? 'IsVeiled' : state;
  }

  /** Asks the window manager to close window `label`, as its close button would. */
  async requestClose(label) {
    const id = (await this.xWindows())[label];
    await this.x('wmctrl', '-i', '-c', id);
  }

  /** Launches the program a second time, sharing this one's folders; answers how it ended. */
  async launchAgain(args = [], timeout = 30_000) {
    const second = start(binary, args, this.env);
    const status = await within(second.exited, timeout);
    if (!status) {
      await end(second, 1_000);
      throw new Error(`the second launch did not end within ${timeout} ms:\n${second.output()}`);
    }
    return { ...status, output: second.output() };
  }

  output() {
    return this.program?.output() ?? '';
  }

  /**
   * Quits the program as its tray menu's "Salir de Brisel" does and waits until it and its
   * helper processes have ended; the folders stay. Answers how the program ended.
   */
  async quit(timeout = 30_000) {
    const helpers = descendants(this.pid);
    // The call leaves the page after this script has answered; the driver may
    // still lose that answer when the program ends first, so only the exit counts.
    await this.execute('toasts', "setTimeout(() => window.__BRISEL_INTERNALS__.invoke('quit_app')); return true;").catch(() => {});
    return this.#ended(helpers, timeout);
  }

  /** Sends the program `signal` (as a desktop session ending does) and waits as `quit` does. */
  endWith(signal, timeout = 30_000) {
    return this.endBy(() => process.kill(this.pid, signal), timeout);
  }

  /** Does what should end the program (a key press, a signal) and waits as `quit` does. */
  async endBy(action, timeout = 30_000) {
    const helpers = descendants(this.pid);
    await action();
    return this.#ended(helpers, timeout);
  }

  async #ended(helpers, timeout) {
    const status = await within(this.exited, timeout);
    if (!status) throw new Error(`the program did not quit within ${timeout} ms:\n${this.output()}`);
    await waitFor(() => helpers.every((pid) => !alive(pid)), { what: 'the helper processes to end' });
    await this.#shutdown();
    return status;
  }

  /** Quits this program and launches it again on the same folders; the new one owns them. */
  async relaunch(options = {}) {
    await this.quit();
    const root = this.root;
    this.root = null;
    return App.launch({ ...options, root });
  }

  async #shutdown() {
    const helpers = this.pid ? descendants(this.pid) : [];
    if (this.session) {
      await this.session.end().catch(() => {});
      this.session = null;
    }
    if (this.driverProcess) await end(this.driverProcess);
    if (this.program) await end(this.program);
    else if (this.pid && alive(this.pid)) {
      // An adopted program: not this process's child, so it is ended by its id.
      const signal = (name) => {
        try {
          process.kill(this.pid, name);
        } catch {}
      };
      signal('SIGTERM');
      if (!(await within(this.exited, 5_000))) signal('SIGKILL');
    }
    for (const pid of helpers) {
      try {
        process.kill(pid, 'SIGKILL');
      } catch {}
    }
  }

  async stop() {
    await this.#shutdown();
    if (this.root) await rm(this.root, { recursive: true, force: true });
    this.root = null;
  }
}
