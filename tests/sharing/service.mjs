// The sharing service for tests: a private PostgreSQL cluster (pg_virtualenv,
// which also works as root), the schema of server/sharing loaded into it, and
// the loopback gateway in front. `stop` ends all three.
import { spawn } from 'node:child_process';
import { readFileSync } from 'node:fs';
import http from 'node:http';
import { createRequire } from 'node:module';
import net from 'node:net';
import path from 'node:path';
import readline from 'node:readline';
import { fileURLToPath } from 'node:url';
import { startGateway } from './gateway.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const require = createRequire(path.join(here, '../../web/package.json'));
const pg = require('pg');
export const SCHEMA = path.join(here, '../../server/sharing/schema.sql');
// The address and key that test builds of the page are made with.
const buildEnv = Object.fromEntries(
  readFileSync(path.join(here, 'test-build.env'), 'utf8')
    .split('\n')
    .filter((line) => /^[A-Z_]+=/.test(line))
    .map((line) => [line.slice(0, line.indexOf('=')), line.slice(line.indexOf('=') + 1).trim()]),
);
export const TEST_KEY = buildEnv.VITE_SHARING_KEY;
/** The port test builds expect the gateway on. */
export const TEST_PORT = Number(new URL(buildEnv.VITE_SHARING_URL).port);

/** A loopback port nothing listens on right now. */
function freePort() {
  return new Promise((resolve, reject) => {
    const probe = net.createServer();
    probe.on('error', reject);
    probe.listen(0, '127.0.0.1', () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

/** Starts a throw-away cluster; answers its connection settings and `stop`. */
export async function startPostgres() {
  // Each cluster on a port of its own, so several test files (or several
  // people on one machine) can run at once.
  const port = await freePort();
  // The cluster lives while the shell waits on its standard input; closing
  // that input ends the shell, and pg_virtualenv then drops the cluster.
  const child = spawn(
    'pg_virtualenv',
    ['-t', '-o', 'fsync=off', 'sh', '-c', 'echo "READY $PGHOST $PGPORT $PGUSER $PGPASSWORD $PGDATABASE"; exec cat >/dev/null'],
    { stdio: ['pipe', 'pipe', 'pipe'], env: { ...process.env, PGPORT: String(port) } },
  );
  let errors = '';
  child.stderr.on('data', (d) => (errors += d));
  const exited = new Promise((resolve) => child.on('exit', resolve));
  return new Promise((resolve, reject) => {
    const lines = readline.createInterface({ input: child.stdout });
    lines.on('line', (line) => {
      const m = /^READY (\S+) (\d+) (\S+) (\S+) (\S+)$/.exec(line);
      if (!m) return;
      resolve({
        db: { host: m[1], port: Number(m[2]), user: m[3], password: m[4], database: m[5] },
        async stop() {
          child.stdin.end();
          await exited;
        },
      });
    });
    child.on('exit', (code) => reject(new Error(`pg_virtualenv ended (${code}): ${errors.slice(-2000)}`)));
  });
}

export async function loadSchema(db) {
  const client = new pg.Client(db);
  await client.connect();
  try {
    await client.query(readFileSync(SCHEMA, 'utf8'));
  } finally {
    await client.end();
  }
}

/** PostgreSQL, the schema and the gateway; `port` 0 picks a free one. */
export async function startSharingService({ port = 0, key = TEST_KEY } = {}) {
  const postgres = await startPostgres();
  try {
    await loadSchema(postgres.db);
    const gateway = await startGateway({ db: postgres.db, key, port });
    return {
      url: gateway.url,
      key,
      db: postgres.db,
      pool: gateway.pool,
      async stop() {
        await gateway.close();
        await postgres.stop();
      },
    };
  } catch (e) {
    await postgres.stop();
    throw e;
  }
}

/**
 * One remote procedure call, as the page makes it. `from` is the loopback
 * address to call from (any of 127.0.0.0/8), so tests can be several callers.
 */
export function rpc(service, name, args, { key = service.key, headers = {}, from } = {}) {
  const body = JSON.stringify(args);
  return new Promise((resolve, reject) => {
    const req = http.request(
      `${service.url}/rest/v1/rpc/${name}`,
      {
        method: 'POST',
        localAddress: from,
        headers: { apikey: key, 'Content-Type': 'application/json', Accept: 'application/json', 'Content-Length': Buffer.byteLength(body), ...headers },
      },
      (res) => {
        const chunks = [];
        res.on('data', (c) => chunks.push(c));
        res.on('end', () => {
          const text = Buffer.concat(chunks).toString('utf8');
          resolve({ status: res.statusCode, body: text ? JSON.parse(text) : null, headers: res.headers });
        });
        res.on('error', reject);
      },
    );
    req.on('error', reject);
    req.end(body);
  });
}

/**
 * Sets some of the service's limits (brisel_share.lim) to other values, so a
 * test can reach a bound with a few small records. Answers the undo.
 */
export async function setLimits(service, values) {
  const { rows } = await service.pool.query(`select pg_get_functiondef('brisel_share.lim(text)'::regprocedure) as def`);
  const original = rows[0].def;
  let def = original;
  for (const [what, value] of Object.entries(values)) {
    const next = def.replace(new RegExp(`when '${what}' then \\d+`), `when '${what}' then ${Number(value)}`);
    if (next === def) throw new Error(`no limit named ${what}`);
    def = next;
  }
  await service.pool.query(def);
  return () => service.pool.query(original);
}
