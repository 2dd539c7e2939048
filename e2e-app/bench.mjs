// Figures of the real program, printed only (no thresholds):
//   cold start  from spawning the process to the first script run of the main
//               page (its performance mark 'brisel:boot'), median of the runs;
//   memory      PSS (and USS) of the program and all its descendant processes
//               (web and network processes) once the five pages are loaded;
//   round trip  sequential invokes of take_deep_link from the main page, timed in the page;
//   idle CPU    with the side panel shown and nothing happening, the CPU time of the
//               program and its descendants over BENCH_IDLE_S seconds (default 30),
//               as a share of one core, in the light and the dark theme; and with the
//               panel at the top, the island shown (mode "always") and hidden until the
//               pointer nears the top edge (mode "auto").
// Run through scripts/bench, which provides the X display.
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { App, binary, descendants } from './harness.mjs';
import { appState } from './seed.mjs';

const RUNS = Number(process.env.BENCH_RUNS || 5);
const CALLS = Number(process.env.BENCH_CALLS || 1000);
const WARMUP = 50;
const IDLE_S = Number(process.env.BENCH_IDLE_S || 30);
const SETTLE_MS = 5000;
const TICKS_PER_S = 100; // USER_HZ on Linux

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

async function coldStart(app) {
  const page = await app.execute(
    'main',
    "const m = performance.getEntriesByName('brisel:boot')[0]; return m ? [performance.timeOrigin, m.startTime] : null;",
  );
  if (!page) throw new Error("the main page has no 'brisel:boot' mark");
  const [origin, mark] = page;
  return { navigation: origin - app.spawnedAt, boot: origin + mark - app.spawnedAt };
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

async function main() {
  console.log(`program: ${binary}`);
  const starts = [];
  const memories = [];
  let trips;
  for (let run = 0; run < RUNS; run++) {
    const app = await App.launch();
    try {
      starts.push(await coldStart(app));
      memories.push(memory(app.pid));
      if (run === RUNS - 1) trips = await app.executeAsync('main', ROUND_TRIPS, [CALLS, WARMUP]);
    } finally {
      await app.stop();
    }
  }

  const boots = starts.map((s) => s.boot);
  console.log(`cold start, spawn to the main page's first script (${RUNS} runs): median ${ms(median(boots))}`);
  console.log(`  runs: ${boots.map(ms).join(', ')}`);
  console.log(`  of which spawn to the main page's navigation start: median ${ms(median(starts.map((s) => s.navigation)))}`);

  const total = (m, kind) => Object.values(m).reduce((sum, p) => sum + p[kind], 0);
  const pss = memories.map((m) => total(m, 'pss'));
  const uss = memories.map((m) => total(m, 'uss'));
  const mid = memories[pss.indexOf(percentile(pss, 50))];
  console.log(`memory of the program and its descendants, five pages loaded (${RUNS} runs):`);
  console.log(`  PSS median ${mib(median(pss))}  (runs: ${pss.map(mib).join(', ')})`);
  console.log(`  USS median ${mib(median(uss))}  (runs: ${uss.map(mib).join(', ')})`);
  console.log(
    `  by process, PSS / USS (one run): ${Object.entries(mid)
      .map(([name, m]) => `${name} ${mib(m.pss)} / ${mib(m.uss)}`)
      .join(', ')}`,
  );

  if (trips.error) throw new Error(trips.error);
  const n = trips.samples.length;
  console.log(`round trip of take_deep_link invokes from the main page, timed in the page:`);
  console.log(
    `  ${n} sequential calls, each started on a clock tick after 1-2 ms without calls: ` +
      `median ${ms(median(trips.samples))}, p99 ${ms(percentile(trips.samples, 99))}, ` +
      `mean ${ms(trips.samples.reduce((a, b) => a + b, 0) / n)}` +
      (trips.discarded ? ` (${trips.discarded} readings dropped: the clock stepped back)` : ''),
  );
  console.log(`  ${CALLS} sequential calls back to back: mean ${ms(trips.mean)}`);
  console.log(`  (the page clock steps by ${+trips.step.toFixed(3)} ms; times inside a step are placed by counting clock reads)`);

  console.log(`idle CPU, side panel shown, nothing happening, over ${IDLE_S} s (program and descendants, % of one core):`);
  for (const theme of ['light', 'dark']) console.log(`  ${theme}: ${(await idleCpu({ theme })).toFixed(2)} %`);
  console.log(`idle CPU, panel at the top, over ${IDLE_S} s (program and descendants, % of one core):`);
  for (const [what, islandMode] of [['island shown', 'always'], ['island hidden, edge watched', 'auto']])
    console.log(`  ${what}: ${(await idleCpu({ place: 'top', islandMode })).toFixed(2)} %`);
}

await main();
