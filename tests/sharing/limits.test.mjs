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

  test('making shares is bounded per caller, whatever address the caller claims', async (t) => {
    const { rows } = await service.pool.query(`select count(*)::int as n from brisel_share.shares`);
    t.after(await setLimits(service, { creates_day: rows[0].n + 2 }));
    await newShare();
    await newShare();
    const spoofed = { 'X-Forwarded-For': '203.0.113.9' };
    const r = await rpc(service, 'bri_share_create', { p_kind: 'note', p_token: token(), p_name: sealed() }, { headers: spoofed });
    assert.equal(r.body?.message, 'bri_limit');
  });

  test('and in total, when the gateway cannot tell callers apart', async (t) => {
    const { rows } = await service.pool.query(`select count(*)::int as n from brisel_share.shares`);
    t.after(await setLimits(service, { creates_hour: rows[0].n + 1 }));
    await newShare();
    await refused('bri_share_create', { p_kind: 'note', p_token: token(), p_name: sealed() }, 'bri_limit');
  });
});
