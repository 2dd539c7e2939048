// A small loopback stand-in for the hosted REST gateway in front of the
// sharing database: POST /rest/v1/rpc/<name> with the publishable key in the
// "apikey" header and the named arguments as a JSON object, answered with the
// procedure's JSON result or an error object {code, message, details, hint}.
// Calls run as the web role "anon", so only what the schema grants is reachable.
// Nothing of a request (bodies, tokens, keys) is ever logged.
import http from 'node:http';
import { createRequire } from 'node:module';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const require = createRequire(path.join(here, '../../web/package.json'));
const pg = require('pg');

const MAX_BODY = 64 * 1024 * 1024;
const CORS = {
  'Access-Control-Allow-Origin': '*',
  'Access-Control-Allow-Methods': 'GET, POST, PATCH, DELETE, OPTIONS',
  'Access-Control-Allow-Headers': 'apikey, authorization, content-type, accept, prefer, x-client-info',
  'Access-Control-Max-Age': '600',
};

function send(res, status, body) {
  const text = body === undefined ? '' : JSON.stringify(body);
  res.writeHead(status, { ...CORS, ...(text ? { 'Content-Type': 'application/json; charset=utf-8' } : {}) });
  res.end(text);
}

const fail = (code, message, details = null, hint = null) => ({ code, message, details, hint });

// HTTP status of a database error, as the gateway maps SQLSTATE classes.
function statusOf(sqlstate = '') {
  if (sqlstate === '42501') return 401;
  if (sqlstate === '42883') return 404;
  if (sqlstate.startsWith('P0') || sqlstate.startsWith('22') || sqlstate.startsWith('42')) return 400;
  if (sqlstate.startsWith('23')) return 409;
  if (sqlstate.startsWith('53') || sqlstate.startsWith('57')) return 503;
  return 500;
}

// The procedure's argument names and types, looked up in the catalog; the
// request only picks among what exists and never reaches the SQL text.
async function lookUp(client, name) {
  const { rows } = await client.query(
    `select p.oid, p.proargnames as names,
            array(select format_type(t, null) from unnest(p.proargtypes) t) as types,
            format_type(p.prorettype, null) as returns
       from pg_proc p join pg_namespace n on n.oid = p.pronamespace
      where n.nspname = 'public' and p.proname = $1 and has_function_privilege('anon', p.oid, 'execute')`,
    [name],
  );
  return rows;
}

async function call(pool, name, args, headers) {
  const client = await pool.connect();
  try {
    const keys = Object.keys(args).sort();
    const match = (await lookUp(client, name)).find(
      (f) => (f.names ?? []).length === keys.length && [...(f.names ?? [])].sort().every((n, i) => n === keys[i]),
    );
    if (!match) {
      return [404, fail('PGRST202', `Could not find the function public.${name}(${keys.join(', ')}) in the schema cache`)];
    }
    const params = match.names.map((n, i) => {
      const v = args[n];
      if (v === null || v === undefined) return null;
      if (/json/.test(match.types[i]) || typeof v === 'object') return JSON.stringify(v);
      return String(v);
    });
    const list = match.names.map((n, i) => `${pg.escapeIdentifier(n)} := $${i + 1}::${match.types[i]}`).join(', ');
    await client.query('begin');
    await client.query('set local role anon');
    // As the hosted gateway does: the request's headers, readable by the procedures.
    await client.query(`select set_config('request.headers', $1, true)`, [JSON.stringify(headers)]);
    const { rows } = await client.query(`select public.${pg.escapeIdentifier(name)}(${list}) as r`, params);
    await client.query('commit');
    if (match.returns === 'void') return [204, undefined];
    return [200, rows[0].r];
  } catch (e) {
    await client.query('rollback').catch(() => {});
    if (!e.code) return [500, fail('PGRST000', 'Database connection error')];
    return [statusOf(e.code), fail(e.code, e.message, e.detail ?? null, e.hint ?? null)];
  } finally {
    client.release();
  }
}

/**
 * Starts the gateway on 127.0.0.1 (port 0: any free one). `db` holds the
 * connection settings of node-postgres; `key` is the publishable key it accepts.
 */
export async function startGateway({ db, key, port = 0 }) {
  const pool = new pg.Pool({ ...db, max: 8 });
  const server = http.createServer((req, res) => {
    if (req.method === 'OPTIONS') return send(res, 200);
    const m = /^\/rest\/v1\/rpc\/([A-Za-z0-9_]+)\/?(\?.*)?$/.exec(req.url ?? '');
    if (!m) return send(res, 404, fail('PGRST125', 'Invalid path specified in request URL'));
    if (req.method !== 'POST') return send(res, 405, fail('PGRST117', `Unsupported HTTP method: ${req.method}`));
    if (req.headers.apikey !== key) {
      return send(res, 401, { message: 'Invalid API key', hint: 'Double check the publishable key.' });
    }
    const chunks = [];
    let size = 0;
    req.on('data', (c) => {
      size += c.length;
      if (size > MAX_BODY) {
        send(res, 413, fail('PGRST413', 'Payload Too Large'));
        req.destroy();
      } else chunks.push(c);
    });
    req.on('end', async () => {
      if (res.headersSent) return;
      let args;
      try {
        args = size === 0 ? {} : JSON.parse(Buffer.concat(chunks).toString('utf8'));
      } catch {
        return send(res, 400, fail('PGRST102', 'Empty or invalid json'));
      }
      if (!args || typeof args !== 'object' || Array.isArray(args)) {
        return send(res, 400, fail('PGRST102', 'Empty or invalid json'));
      }
      // The proxy in front appends the address it saw to what the caller sent.
      const seen = req.socket.remoteAddress ?? '';
      const forwarded = req.headers['x-forwarded-for'] ? `${req.headers['x-forwarded-for']}, ${seen}` : seen;
      const [status, body] = await call(pool, m[1], args, { ...req.headers, 'x-forwarded-for': forwarded });
      send(res, status, body);
    });
  });
  await new Promise((resolve) => server.listen(port, '127.0.0.1', resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}`,
    port: server.address().port,
    pool,
    async close() {
      server.closeAllConnections?.();
      await new Promise((resolve) => server.close(resolve));
      await pool.end();
    },
  };
}
