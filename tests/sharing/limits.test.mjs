// The sync answer in pages and the bounds on a share's size and on making
// shares, against the real procedures with small bounds.
import assert from 'node:assert/strict';
import { randomBytes } from 'node:crypto';
import { after, before, describe, test } from 'node:test';
import { rpc, setLimits, startSharingService } from './service.mjs';

const token = () => randomBytes(32).toString('base64url');
const sealed = (bytes = 30) => '1.' + randomBytes(bytes).toString('base64url');

let service;
before(async () => (service = await startSharingService()));
after(async () => service?.stop());

async function ok(name, args, headers) {
  const r = await rpc(service, name, args, headers);
  assert.ok(r.status >= 200 && r.status < 300, `${name}: ${r.status} ${JSON.stringify(r.body)}`);
  return r.body;
}
async function refused(name, args, code) {
  const r = await rpc(service, name, args);
  assert.equal(r.body?.message, code, `${name}: ${r.status} ${JSON.stringify(r.body)}`);
}
async function newShare() {
  const owner = token();
  const sid = await ok('bri_share_create', { p_kind: 'list', p_token: owner, p_name: sealed() });
  return { p_share: sid, p_token: owner };
}
const items = (n, bytes = 30, from = 0) =>
  Array.from({ length: n }, (_, i) => ({ rid: `i:x${from + i}`, data: sealed(bytes), uat: 1000 + i }));

/** Every page from `since` on, the way a client that knows pages asks. */
async function allPages(share, since = 0) {
  const pages = [];
  for (;;) {
    const page = await ok('bri_sync', { ...share, p_since: since, p_push: [] });
    pages.push(page);
    if (!page.more) return pages;
    assert.ok(page.seq > since, 'each page moves on');
    since = page.seq;
  }
}

describe('the sync answer in pages', () => {
  test('bounded by records and by bytes; every record comes once, in order', async (t) => {
    t.after(await setLimits(service, { page: 3, page_bytes: 1500 }));
    const share = await newShare();
    const small = items(7);
    await ok('bri_sync', { ...share, p_since: 0, p_push: small });
    let pages = await allPages(share);
    assert.deepEqual(pages.map((p) => p.records.length), [3, 3, 1]);
    assert.deepEqual(pages.flatMap((p) => p.records.map((r) => r.data)), small.map((r) => r.data));
    const { [share.p_share]: seq } = await ok('bri_poll', { p: [{ s: share.p_share, t: share.p_token }] });
    assert.equal(pages.at(-1).seq, seq);

    // A record larger than a page still comes, alone.
    const big = items(3, 1200, 100);
    await ok('bri_sync', { ...share, p_since: 0, p_push: big });
    pages = await allPages(share, seq);
    assert.deepEqual(pages.map((p) => p.records.map((r) => r.rid)), [['i:x100'], ['i:x101'], ['i:x102']]);
  });

  test('records that share one number (stored before numbers were per record) are never split', async (t) => {
    t.after(await setLimits(service, { page: 2 }));
    const share = await newShare();
    await ok('bri_sync', { ...share, p_since: 0, p_push: items(5) });
    await service.pool.query(`update brisel_share.records set seq = 1 where share_id = $1::uuid and rid <> 'i:x4'`, [share.p_share]);
    const pages = await allPages(share);
    assert.deepEqual(pages.map((p) => p.records.length), [4, 1]);
  });

  test('a client that knows nothing of pages gets the rest on its next polls', async (t) => {
    t.after(await setLimits(service, { page: 4 }));
    const share = await newShare();
    const pushed = items(10);
    await ok('bri_sync', { ...share, p_since: 0, p_push: pushed });
    // Such a client keeps "seq" and syncs again while the poll says more is there.
    let since = 0;
    const got = [];
    for (let polls = 0; polls < 10; polls++) {
      const { [share.p_share]: seq } = await ok('bri_poll', { p: [{ s: share.p_share, t: share.p_token }] });
      if (seq <= since) break;
      const page = await ok('bri_sync', { ...share, p_since: since, p_push: [] });
      got.push(...page.records.map((r) => r.data));
      since = page.seq;
    }
    assert.deepEqual(got, pushed.map((r) => r.data));
  });
});

describe('bounds', () => {
  test('a share over its total size refuses the push whole and keeps syncing', async (t) => {
    t.after(await setLimits(service, { bytes: 5000 }));
    const share = await newShare();
    const kept = items(3, 1000);
    await ok('bri_sync', { ...share, p_since: 0, p_push: kept });
    await refused('bri_sync', { ...share, p_since: 0, p_push: items(3, 1000, 10) }, 'bri_full');
    const all = await allPages(share);
    assert.deepEqual(all.flatMap((p) => p.records.map((r) => r.data)), kept.map((r) => r.data));
    // A change that keeps it within the bound still goes.
    const change = { ...kept[0], data: sealed(10), uat: 5000 };
    await ok('bri_sync', { ...share, p_since: 0, p_push: [change] });
  });

  test('making shares is bounded per caller, whatever the caller writes in its headers', async (t) => {
    t.after(await setLimits(service, { creates_day: 2 }));
    const create = (from, headers) =>
      rpc(service, 'bri_share_create', { p_kind: 'note', p_token: token(), p_name: sealed() }, { from, headers });
    // Each call claims another address in every header a caller can write, or none.
    const claims = (i) =>
      i % 3 === 2
        ? { 'CF-Connecting-IP': '', 'X-Real-IP': '', 'X-Forwarded-For': '' }
        : { 'CF-Connecting-IP': `198.51.100.${i}`, 'X-Real-IP': `203.0.113.${i}`, 'X-Forwarded-For': `192.0.2.${i}` };
    const answers = [];
    for (let i = 0; i < 10; i++) answers.push(await create('127.0.0.3', claims(i)));
    assert.equal(answers.filter((r) => r.status === 200).length, 2);
    assert.deepEqual(new Set(answers.slice(2).map((r) => r.body?.message)), new Set(['bri_limit']));
    // Someone else is not locked out by it.
    assert.equal((await create('127.0.0.4', {})).status, 200);
  });

  test('the caller is the address the proxy reports; an empty or malformed one counts as the proxy, never as no caller', async () => {
    // Straight into the database, as the gateway calls, with the headers a
    // proxy might hand on and the setting that names its header.
    async function callerOf(headers, setting) {
      const client = await service.pool.connect();
      try {
        await client.query('begin');
        await client.query('set local role anon');
        if (headers !== undefined) await client.query(`select set_config('request.headers', $1, true)`, [headers]);
        if (setting !== undefined) await client.query(`select set_config('brisel.caller_header', $1, true)`, [setting]);
        const { rows } = await client.query('select public.bri_share_create($1, $2, $3) as sid', ['note', token(), sealed()]);
        await client.query('commit');
        const made = await service.pool.query('select caller from brisel_share.shares where id = $1::uuid', [rows[0].sid]);
        return made.rows[0].caller?.toString('hex') ?? null;
      } finally {
        client.release();
      }
    }
    const json = (h) => JSON.stringify(h);
    const cases = [
      // [headers (JSON text, or undefined for none), setting, who it counts as]
      [json({ 'x-forwarded-for': '192.0.2.7' }), undefined, 'A'],
      [json({ 'x-forwarded-for': '10.0.0.1, 192.0.2.7', 'cf-connecting-ip': '198.51.100.2', 'x-real-ip': '198.51.100.3' }), undefined, 'A'],
      [json({ 'x-forwarded-for': '10.0.0.1, 192.0.2.8' }), undefined, 'B'],
      [json({ 'cf-connecting-ip': '192.0.2.7' }), undefined, 'proxy'],
      [json({ 'x-forwarded-for': '' }), undefined, 'proxy'],
      [json({ 'x-forwarded-for': '192.0.2.7, ' }), undefined, 'proxy'],
      [json({ 'x-forwarded-for': '192.0.2.7, unknown' }), undefined, 'proxy'],
      [json({}), undefined, 'proxy'],
      ['not json', undefined, 'proxy'],
      [undefined, undefined, 'proxy'],
      [json({ 'cf-connecting-ip': '192.0.2.7', 'x-forwarded-for': '192.0.2.8' }), 'CF-Connecting-IP', 'A'],
      [json({ 'x-forwarded-for': '192.0.2.7' }), 'cf-connecting-ip', 'proxy'],
      [json({ 'cf-connecting-ip': ' ' }), 'cf-connecting-ip', 'proxy'],
    ];
    const seen = new Map();
    for (const [headers, setting, who] of cases) {
      const caller = await callerOf(headers, setting);
      assert.ok(caller, `a caller for ${headers} (${setting})`);
      if (!seen.has(who)) seen.set(who, caller);
      assert.equal(caller, seen.get(who), `${headers} (${setting}) counts as ${who}`);
    }
    assert.equal(new Set(seen.values()).size, seen.size, 'different callers stay apart');
  });

  test('and in total, when the gateway cannot tell callers apart', async (t) => {
    const { rows } = await service.pool.query(`select count(*)::int as n from brisel_share.shares`);
    t.after(await setLimits(service, { creates_hour: rows[0].n + 1 }));
    await newShare();
    await refused('bri_share_create', { p_kind: 'note', p_token: token(), p_name: sealed() }, 'bri_limit');
  });
});
