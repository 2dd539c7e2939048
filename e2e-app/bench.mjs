// Figures of the real program beside a bare WebKitGTK program (tools/bench/bare_webview.c:
// five related views of a trivial page over a custom scheme), started the same way
// (WebKitWebDriver attached), run after run in turn so the machine's load falls on
// all alike. Each figure of Brisel is printed with its ratio to the bare program's:
//   navigation  spawn to the main page's navigation start (performance.timeOrigin);
//   first script  spawn to the first script run of the main page (its mark 'brisel:boot');
//   first frame  spawn to the first frame of a window with content, seen from the X
//               server (tools/bench/first_frame.c: the first screen capture of the
//               window that is not one uniform colour), and when the window was shown
//               (viewable, its shape not empty);
//               every launch starts on empty data and cache folders;
//   memory      PSS of the program and all its descendant processes (web and network
//               processes) once the five pages are loaded and the program has rested
//               (BENCH_REST_MS, default 2000), and the private memory (USS) of the
//               program's own process;
//   round trip  sequential invokes of take_deep_link from the main page, timed in the page,
//               at rest as the memory, and once more right after the first script, while
//               the program may still be starting (given for comparison, no goal);
//   first script size  the page's entry script and what it imports statically, beside
//               all the page's scripts;
//   idle CPU    with the side panel shown and nothing happening, the CPU time of the
//               program and its descendants over BENCH_IDLE_S seconds (default 30; 0 skips them),
//               as a share of one core, in the light and the dark theme, with the mascot's
//               animations off; and with the panel at the top, the island shown (mode
//               "always") and hidden until the pointer nears the top edge (mode "auto");
//   goals       at the end, each goal's figure (a ratio to the bare program's in the same
//               compositing mode, or a share of a core) and whether it is met.
// Run through scripts/bench, which provides the X display and builds the tools.
import { spawn } from 'node:child_process';
import { readFileSync, readdirSync } from 'node:fs';
import path from 'node:path';
import { brotliCompressSync } from 'node:zlib';
import { App, LABELS, binary, descendants, repoRoot } from './harness.mjs';
import { appState } from './seed.mjs';

const RUNS = Number(process.env.BENCH_RUNS || 5);
const CALLS = Number(process.env.BENCH_CALLS || 1000);
const WARMUP = 50;
const IDLE_S = Number(process.env.BENCH_IDLE_S || 30);
const SETTLE_MS = 5000;
// After a launch, once all five pages have loaded, the time each program is
// left alone before its memory and round trips are taken: a program's own
// start-up (its other pages' scripts, its deferred tasks) is not the bridge's cost.
const REST_MS = Number(process.env.BENCH_REST_MS || 2000);
const TICKS_PER_S = 100; // USER_HZ on Linux
// The main window is mapped only once its page can paint: the first frame with
// content follows the map within a few frames (the watcher polls every 15 ms).
const MAPPED_TO_CONTENT_MS = 100;
// Idle CPU, each with its most share of a core: the side panel in both themes
// with the mascot's animations on and off, and the panel at the top with the
// island shown and hidden until the pointer nears the top edge (no goal for it).
const IDLE_CASES = [
  ['side panel shown, light', { theme: 'light' }, 1],
  ['side panel shown, dark', { theme: 'dark' }, 1],
  ['side panel shown, mascot animations off', { theme: 'light', mascotAnim: false }, 0.5],
  ['island shown (panel at the top)', { place: 'top', islandMode: 'always' }, 1.5],
  ['island hidden, edge watched', { place: 'top', islandMode: 'auto' }, null],
];
const TOOLS = path.resolve(repoRoot, process.env.BENCH_TOOLS || 'build/bench');
const DIST = path.resolve(repoRoot, process.env.BRISEL_DIST || 'dist');

// What is measured, side by side. Brisel's ratios are to the bare program in the
// compositing mode Brisel runs in (BENCH_BRISEL_COMPOSITING, default what it ships).
const BRISEL_MODE = process.env.BENCH_BRISEL_COMPOSITING || 'default';
const VARIANTS = [
  { name: 'bare, default compositing', program: path.join(TOOLS, 'bare_webview'), args: ['--compositing=default'], mode: 'default' },
  { name: 'bare, compositing off', program: path.join(TOOLS, 'bare_webview'), args: ['--compositing=off'], mode: 'off' },
  // Without a graphics processor Brisel paints its pages on the processor; the
  // bare program does the same here, so that ratio compares like with like.
  {
    name: 'bare, painting on the CPU',
    program: path.join(TOOLS, 'bare_webview'),
    args: ['--compositing=default'],
    env: { WEBKIT_SKIA_ENABLE_CPU_RENDERING: '1' },
    mode: 'cpu',
  },
  { name: `Brisel (compositing ${BRISEL_MODE})`, program: binary, args: [], mode: BRISEL_MODE, brisel: true },
];

const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};
const percentile = (xs, p) => {
  const s = [...xs].sort((a, b) => a - b);
  return s[Math.min(s.length - 1, Math.ceil((p / 100) * s.length) - 1)];
};
const ms = (x) => `${x.toFixed(x < 10 ? 3 : 0)} ms`;
const mib = (kib) => `${(kib / 1024).toFixed(1)} MiB`;

// PSS splits shared pages among all the processes that map them, other
// programs' too (another copy of the program, say), so the private part
// (USS) is given beside it: it does not depend on what else runs.
function smapsKiB(pid) {
  const rollup = readFileSync(`/proc/${pid}/smaps_rollup`, 'utf8');
  const field = (name) => Number(new RegExp(`^${name}:\\s+(\\d+) kB`, 'm').exec(rollup)[1]);
  return { pss: field('Pss'), uss: field('Private_Clean') + field('Private_Dirty') };
}

function processName(pid) {
  return path.basename(readFileSync(`/proc/${pid}/cmdline`, 'utf8').split('\0')[0]);
}

/** PSS and USS in KiB by process name, over the program and its descendants. */
function memory(pid) {
  const byName = {};
  for (const p of [pid, ...descendants(pid)]) {
    try {
      const name = processName(p);
      const { pss, uss } = smapsKiB(p);
      byName[name] ??= { pss: 0, uss: 0 };
      byName[name].pss += pss;
      byName[name].uss += uss;
    } catch {
      // ended meanwhile
    }
  }
  return byName;
}

/** User and system CPU ticks of the program and its descendants. */
function cpuTicks(pid) {
  let ticks = 0;
  for (const p of [pid, ...descendants(pid)]) {
    try {
      const stat = readFileSync(`/proc/${p}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      ticks += Number(fields[11]) + Number(fields[12]); // utime, stime
    } catch {
      // ended meanwhile
    }
  }
  return ticks;
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

/** Share of one core used with nothing happening, under the given settings. */
async function idleCpu(settings) {
  const saved = appState({ settings });
  const app = await App.launch({ dataFiles: { 'brisel.json': JSON.stringify(saved) } });
  try {
    await app.execute('main', 'return !!document.querySelector(".panel");');
    await sleep(SETTLE_MS);
    const before = cpuTicks(app.pid);
    await sleep(IDLE_S * 1000);
    const used = (cpuTicks(app.pid) - before) / TICKS_PER_S;
    return (100 * used) / IDLE_S;
  } finally {
    await app.stop();
  }
}

// The main page's steps of a launch, each as time since the page's navigation
// start: its marks, its first paints (WebKit's own) and its document's events.
const PAGE_STEPS = `
  const steps = {};
  for (const e of performance.getEntriesByType('mark')) if (e.name.startsWith('brisel:')) steps[e.name] ??= e.startTime;
  for (const e of performance.getEntriesByType('paint')) steps[e.name] = e.startTime;
  const n = performance.getEntriesByType('navigation')[0];
  if (n) Object.assign(steps, { 'response end': n.responseEnd, 'DOM content loaded': n.domContentLoadedEventEnd, 'load event': n.loadEventEnd });
  return [performance.timeOrigin, steps];`;

async function coldStart(app) {
  const [origin, steps] = await app.execute('main', PAGE_STEPS);
  if (!('brisel:boot' in steps)) throw new Error("the main page has no 'brisel:boot' mark");
  const navigation = origin - app.spawnedAt;
  const since = Object.fromEntries(Object.entries(steps).map(([name, t]) => [name, navigation + t]));
  return { navigation, boot: since['brisel:boot'], steps: since };
}

/** Waits until every window's page has fired its load event. */
async function allLoaded(app) {
  for (const label of LABELS)
    while (!(await app.execute(label, "return document.readyState === 'complete';"))) await sleep(50);
}

/** Starts watching the X server for process `pid`'s first frame with content; answers a promise of the times. */
function watchFirstFrame(pid, spawnedAt) {
  const watcher = spawn(path.join(TOOLS, 'first_frame'), [String(pid), '30000'], { stdio: ['ignore', 'pipe', 'inherit'] });
  let text = '';
  watcher.stdout.on('data', (chunk) => (text += chunk));
  return new Promise((resolve) => {
    watcher.once('exit', () => {
      const at = (what) => Number(new RegExp(`^${what} (\\S+)`, 'm').exec(text)?.[1]) - spawnedAt;
      resolve({ mapped: at('mapped'), content: at('content') });
    });
  });
}

/** One launch of `variant`: its start-up times and its memory with the five pages loaded. */
async function launchOnce(variant, { roundTrips = false } = {}) {
  let frame;
  const app = await App.launch({
    program: variant.program,
    args: variant.args,
    env: variant.env,
    onSpawn: (pid) => (frame = watchFirstFrame(pid, performance.timeOrigin + performance.now())),
  });
  try {
    const start = await coldStart(app);
    // The same calls at once, while the program may still be starting, for comparison.
    const early = roundTrips ? await app.executeAsync('main', ROUND_TRIPS, [CALLS, WARMUP]) : null;
    await allLoaded(app);
    await sleep(REST_MS);
    const tree = memory(app.pid);
    const own = smapsKiB(app.pid);
    const trips = roundTrips ? await app.executeAsync('main', ROUND_TRIPS, [CALLS, WARMUP]) : null;
    const { mapped, content } = await frame;
    return { ...start, mapped, content, tree, own, trips, early };
  } finally {
    await app.stop();
  }
}

/** The page's entry script with its static imports, and all its scripts, in bytes (raw and brotli). */
function scriptSizes() {
  const html = readFileSync(path.join(DIST, 'index.html'), 'utf8');
  const refs = (re) => [...html.matchAll(re)].map((m) => m[1].replace(/^\//, ''));
  const first = [
    ...refs(/<script[^>]*type="module"[^>]*src="([^"]+)"/g),
    ...refs(/<link[^>]*rel="modulepreload"[^>]*href="([^"]+)"/g),
  ];
  const all = readdirSync(path.join(DIST, 'assets'))
    .filter((f) => f.endsWith('.js'))
    .map((f) => `assets/${f}`);
  const size = (files) =>
    files.reduce(
      (sum, f) => {
        const bytes = readFileSync(path.join(DIST, f));
        return { raw: sum.raw + bytes.length, brotli: sum.brotli + brotliCompressSync(bytes).length };
      },
      { raw: 0, brotli: 0 },
    );
  return { first: size(first), all: size(all), files: first };
}

// The page's clock ticks coarsely (WebKit rounds performance.now() to 1 ms).
// So each timed call starts on a tick, and its end is placed inside its tick
// by counting clock reads until the next tick, against the reads of the whole
// tick that follows (the same loop, so the same speed).
const ROUND_TRIPS = `
  const [count, warmup, done] = arguments;
  const invoke = window.__BRISEL_INTERNALS__.invoke;
  const nextTick = () => {
    const from = performance.now();
    let t, reads = 0;
    do { t = performance.now(); reads++; } while (t === from);
    return { t, step: t - from, reads };
  };
  (async () => {
    const begin = performance.now();
    for (let i = 0; i < count; i++) await invoke('take_deep_link');
    const mean = (performance.now() - begin) / count;

    const samples = [];
    let step = 0, discarded = 0;
    for (let i = 0; samples.length < count && i < 2 * (warmup + count); i++) {
      const { t: start } = nextTick();
      const answer = await invoke('take_deep_link');
      const { t: tick, reads } = nextTick();
      const whole = nextTick();
      if (answer !== null) throw new Error('unexpected answer ' + answer);
      step = whole.step;
      const took = tick - Math.min(reads / whole.reads, 1) * step - start;
      if (i < warmup) continue;
      if (took >= 0) samples.push(took);
      else discarded++; // the clock stepped back
    }
    done({ samples, mean, step, discarded });
  })().catch((e) => done({ error: String(e) }));`;

const kib = (b) => `${(b / 1024).toFixed(0)} KiB`;
const sum = (xs) => xs.reduce((a, b) => a + b, 0);
const total = (m, kind) => sum(Object.values(m).map((p) => p[kind]));
const col = (text, width = 18) => String(text).padStart(width);

async function main() {
  console.log(`program: ${binary}`);
  console.log(`bare program: ${VARIANTS[0].program}`);
  console.log(`machine load (1, 5, 15 min): ${readFileSync('/proc/loadavg', 'utf8').split(' ').slice(0, 3).join(', ')}`);
  const results = VARIANTS.map(() => []);
  for (let run = 0; run < RUNS; run++)
    for (const [v, variant] of VARIANTS.entries())
      results[v].push(await launchOnce(variant, { roundTrips: run === RUNS - 1 }));

  const brisel = VARIANTS.findIndex((v) => v.brisel);
  const reference = VARIANTS.findIndex((v) => !v.brisel && v.mode === VARIANTS[brisel].mode);
  // The bare program with compositing off is given beside it, for memory above all.
  const off = VARIANTS.findIndex((v) => !v.brisel && v.mode === 'off');
  const cpu = VARIANTS.findIndex((v) => !v.brisel && v.mode === 'cpu');
  console.log(`${RUNS} launches of each, in turn, each on empty folders; Brisel's ratio is to "${VARIANTS[reference].name}", to "${VARIANTS[off].name}" and to "${VARIANTS[cpu].name}"`);
  console.log(`${''.padEnd(44)}${VARIANTS.map((v) => col(v.name, 30)).join('')}${col('ratio', 8)}${col('to off', 8)}${col('to cpu', 8)}`);
  const row = (label, values, show) => {
    const ratio = (to) => (values[to] > 0 ? (values[brisel] / values[to]).toFixed(2) : '-');
    console.log(
      `${label.padEnd(44)}${values.map((x) => col(Number.isFinite(x) ? show(x) : 'none', 30)).join('')}` +
        `${col(ratio(reference), 8)}${col(ratio(off), 8)}${col(ratio(cpu), 8)}`,
    );
  };
  const pick = (f) => results.map((runs) => runs.map(f).filter(Number.isFinite));
  const med = (f) => pick(f).map((xs) => (xs.length ? median(xs) : NaN));
  row('spawn → main page navigation start, median', med((r) => r.navigation), ms);
  row('spawn → first main page script, median', med((r) => r.boot), ms);
  row('spawn → window mapped, median', med((r) => r.mapped), ms);
  row('spawn → first frame with content, median', med((r) => r.content), ms);
  row('  worst run', pick((r) => r.content).map((xs) => (xs.length ? Math.max(...xs) : NaN)), ms);
  row('PSS of the process tree, median', med((r) => total(r.tree, 'pss')), mib);
  row('USS of the process tree, median', med((r) => total(r.tree, 'uss')), mib);
  row("program's own process, private (USS), median", med((r) => r.own.uss), mib);
  const trips = results.map((runs) => runs.at(-1).trips);
  for (const t of trips) if (t.error) throw new Error(t.error);
  row('page → program round trip, median', trips.map((t) => median(t.samples)), ms);
  row('page → program round trip, p99', trips.map((t) => percentile(t.samples, 99)), ms);
  row('page → program round trip, mean back to back', trips.map((t) => t.mean), ms);
  const early = results.map((runs) => runs.at(-1).early);
  for (const t of early) if (t.error) throw new Error(t.error);
  row('  right after the first script, median', early.map((t) => median(t.samples)), ms);
  row('  right after the first script, p99', early.map((t) => percentile(t.samples, 99)), ms);
  console.log(`  (${CALLS} calls each; a timed call starts on a page clock tick, which steps by ` +
    `${+trips[brisel].step.toFixed(3)} ms; times inside a step are placed by counting clock reads)`);
  for (const [v, runs] of results.entries()) {
    console.log(`runs of ${VARIANTS[v].name}: first frame ${runs.map((r) => ms(r.content)).join(', ')}`);
    const one = runs[Math.floor(runs.length / 2)].tree;
    console.log(`  by process, PSS / USS (one run): ${Object.entries(one).map(([name, m]) => `${name} ${mib(m.pss)} / ${mib(m.uss)}`).join(', ')}`);
  }

  // The launch step by step (each a median from spawn), for where the time goes.
  for (const [v, runs] of results.entries()) {
    const names = [...new Set(runs.flatMap((r) => Object.keys(r.steps)))];
    const at = (f) => median(runs.map(f).filter(Number.isFinite));
    const steps = [
      ['navigation start', at((r) => r.navigation)],
      ...names.map((name) => [name, at((r) => r.steps[name])]),
      ['window mapped (X)', at((r) => r.mapped)],
      ['first frame with content (X)', at((r) => r.content)],
    ].filter(([, t]) => Number.isFinite(t)).sort((a, b) => a[1] - b[1]);
    console.log(`launch of ${VARIANTS[v].name}, median ms from spawn: ${steps.map(([name, t]) => `${name} ${t.toFixed(0)}`).join(', ')}`);
  }

  const scripts = scriptSizes();
  console.log(
    `page scripts: first script ${kib(scripts.first.raw)} (${kib(scripts.first.brotli)} brotli) of ` +
      `${kib(scripts.all.raw)} in all (${kib(scripts.all.brotli)} brotli); first: ${scripts.files.join(', ')}`,
  );

  const firstFrames = pick((r) => r.content);
  const gaps = results[brisel].map((r) => r.content - r.mapped).filter(Number.isFinite);
  const goals = [
    ratioGoal('first frame with content, median', med((r) => r.content), 1.3),
    ratioGoal('first frame with content, worst run', firstFrames.map((xs) => (xs.length ? Math.max(...xs) : NaN)), 1.3),
    {
      what: 'window mapped → first frame with content, worst run',
      shown: gaps.length ? ms(Math.max(...gaps)) : 'none',
      met: gaps.length === RUNS && Math.max(...gaps) <= MAPPED_TO_CONTENT_MS,
      goal: `≤ ${MAPPED_TO_CONTENT_MS} ms, every run`,
    },
    ratioGoal('page → program round trip, p99', trips.map((t) => percentile(t.samples, 99)), 1.5),
    ratioGoal('PSS of the process tree, median', med((r) => total(r.tree, 'pss')), 1.2),
  ];

  if (IDLE_S > 0) {
    console.log(`idle CPU, nothing happening, over ${IDLE_S} s (program and descendants, % of one core):`);
    for (const [what, settings, most] of IDLE_CASES) {
      const used = await idleCpu(settings);
      console.log(`  ${what}: ${used.toFixed(2)} %`);
      if (most != null) goals.push({ what: `idle CPU, ${what}`, shown: `${used.toFixed(2)} %`, met: used < most, goal: `< ${most} %` });
    }
  }

  console.log(`goals (ratios to "${VARIANTS[reference].name}" in this run):`);
  for (const g of goals)
    console.log(`  ${g.met ? 'met    ' : 'NOT MET'}  ${g.what.padEnd(52)}${col(g.shown, 12)}   goal ${g.goal}`);

  /** A goal on Brisel's figure as a ratio to the bare program's in the same mode. */
  function ratioGoal(what, values, most) {
    const ratio = values[brisel] / values[reference];
    const known = Number.isFinite(ratio);
    return { what, shown: known ? `${ratio.toFixed(2)}×` : 'none', met: known && ratio <= most, goal: `≤ ${most}×` };
  }
}

await main();
