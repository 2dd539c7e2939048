// The sharing service's database procedures, called through the test gateway
// the way the program calls them: roles, single-use invitations, sequence
// numbers, limits, and that no credential is stored in the clear.
import assert from 'node:assert/strict';
import { randomBytes } from 'node:crypto';
import { after, before, describe, test } from 'node:test';
import { rpc, startSharingService } from './service.mjs';

const token = () => randomBytes(32).toString('base64url');
const secret = () => randomBytes(18).toString('base64url');
const inviteId = () => randomBytes(9).toString('base64url').replace(/[-_]/g, 'x').slice(0, 12);
const sealed = (n = 40) => '1.' + randomBytes(n).toString('base64url');

let service;
before(async () => (service = await startSharingService()));
after(async () => service?.stop());

const call = (name, args) => rpc(service, name, args);
async function ok(name, args) {
  const r = await call(name, args);
  assert.ok(r.status >= 200 && r.status < 300, `${name}: ${r.status} ${JSON.stringify(r.body)}`);
  return r.body;
}
async function refused(name, args, code) {
  const r = await call(name, args);
  assert.equal(r.body?.message, code, `${name}: ${r.status} ${JSON.stringify(r.body)}`);
  assert.ok(r.status >= 400);
}

async function newShare(kind = 'list') {
  const owner = token();
  const sid = await ok('bri_share_create', { p_kind: kind, p_token: owner, p_name: sealed() });
  return { sid, owner };
}
async function invite(share, role = 'edit') {
  const inv = { id: inviteId(), secret: secret() };
  await ok('bri_invite_create', {
    p_share: share.sid, p_token: share.owner, p_invite: inv.id, p_secret: inv.secret,
    p_role: role, p_preview: sealed(), p_days: 7,
  });
  return inv;
}
async function join(inv) {
  const t = token();
  const answer = await ok('bri_join', { p_invite: inv.id, p_secret: inv.secret, p_token: t, p_name: sealed() });
  return { token: t, answer };
}

describe('the gateway', () => {
  test('asks for the publishable key, answers preflights and names unknown procedures', async () => {
    const wrong = await rpc(service, 'bri_poll', { p: [] }, { key: 'other' });
    assert.equal(wrong.status, 401);
    const pre = await fetch(`${service.url}/rest/v1/rpc/bri_poll`, {
      method: 'OPTIONS',
      headers: { Origin: 'http://example.test', 'Access-Control-Request-Headers': 'apikey,content-type' },
    });
    assert.equal(pre.status, 200);
    assert.equal(pre.headers.get('access-control-allow-origin'), '*');
    assert.match(pre.headers.get('access-control-allow-headers'), /apikey/);
    const missing = await call('bri_nothing', {});
    assert.equal(missing.status, 404);
    assert.equal(missing.body.code, 'PGRST202');
    const wrongArgs = await call('bri_poll', { q: [] });
    assert.equal(wrongArgs.status, 404);
  });

  test('the web role reaches only the procedures, never the tables or helpers', async () => {
    const client = await service.pool.connect();
    try {
      await client.query('set role anon');
      await assert.rejects(client.query('select * from brisel_share.members'), /permission denied/);
      await assert.rejects(client.query("select brisel_share.hash('x')"), /permission denied/);
    } finally {
      await client.query('reset role');
      client.release();
    }
    assert.equal((await call('hash', { secret: 'x' })).status, 404);
  });
});

describe('invitations', () => {
  test('peek, join once, and tokens and secrets kept only as hashes', async () => {
    const share = await newShare('list');
    const inv = await invite(share, 'view');
    const peek = await ok('bri_invite_peek', { p_invite: inv.id, p_secret: inv.secret });
    assert.equal(peek.state, 'ok');
    assert.equal(peek.kind, 'list');
    assert.equal(peek.role, 'view');
    assert.ok(peek.expires > Date.now() + 6.9 * 86_400_000);
    assert.match(peek.preview, /^1\./);
    assert.deepEqual(await ok('bri_invite_peek', { p_invite: inv.id, p_secret: secret() }), { state: 'gone' });

    const member = await join(inv);
    assert.deepEqual(member.answer, { share: share.sid, kind: 'list', role: 'view' });
    assert.equal((await ok('bri_invite_peek', { p_invite: inv.id, p_secret: inv.secret })).state, 'used');
    await refused('bri_join', { p_invite: inv.id, p_secret: inv.secret, p_token: token(), p_name: sealed() }, 'bri_used');

    const { rows } = await service.pool.query(
      `select (select string_agg(encode(token_hash, 'escape'), '') from brisel_share.members) as m,
              (select string_agg(encode(secret_hash, 'escape'), '') from brisel_share.invites) as i`,
    );
    const stored = rows[0].m + rows[0].i;
    for (const plain of [share.owner, member.token, inv.secret]) assert.ok(!stored.includes(plain));
  });

  test('an invitation is good for exactly one of many joining at once', async () => {
    const share = await newShare();
    const inv = await invite(share);
    const tries = await Promise.all(
      Array.from({ length: 6 }, () =>
        call('bri_join', { p_invite: inv.id, p_secret: inv.secret, p_token: token(), p_name: sealed() }),
      ),
    );
    assert.equal(tries.filter((r) => r.status === 200).length, 1);
    assert.ok(tries.filter((r) => r.status !== 200).every((r) => r.body.message === 'bri_used'));
  });

  test('only the owner invites, revokes and changes members', async () => {
    const share = await newShare();
    const member = await join(await invite(share));
    const base = { p_share: share.sid, p_token: member.token };
    await refused('bri_invite_create', {
      ...base, p_invite: inviteId(), p_secret: secret(), p_role: 'edit', p_preview: sealed(), p_days: 7,
    }, 'bri_denied');
    const inv = await invite(share);
    await refused('bri_invite_revoke', { ...base, p_invite: inv.id }, 'bri_denied');
    const { members } = await ok('bri_sync', { ...base, p_since: 0, p_push: [] });
    const owner = members.find((m) => m.role === 'owner');
    await refused('bri_member_set', { ...base, p_member: owner.id, p_role: 'removed' }, 'bri_denied');

    await ok('bri_invite_revoke', { p_share: share.sid, p_token: share.owner, p_invite: inv.id });
    assert.equal((await ok('bri_invite_peek', { p_invite: inv.id, p_secret: inv.secret })).state, 'revoked');
    await refused('bri_join', { p_invite: inv.id, p_secret: inv.secret, p_token: token(), p_name: sealed() }, 'bri_revoked');
  });

  test('an expired invitation is told apart and refused', async () => {
    const share = await newShare();
    const inv = await invite(share);
    await service.pool.query(`update brisel_share.invites set expires = now() - interval '1 minute' where id = $1`, [inv.id]);
    assert.equal((await ok('bri_invite_peek', { p_invite: inv.id, p_secret: inv.secret })).state, 'expired');
    await refused('bri_join', { p_invite: inv.id, p_secret: inv.secret, p_token: token(), p_name: sealed() }, 'bri_expired');
  });
});

describe('sync', () => {
  test('records travel with sequence numbers; the newest copy wins; view members cannot push', async () => {
    const share = await newShare();
    const editor = await join(await invite(share, 'edit'));
    const viewer = await join(await invite(share, 'view'));
    const owner = { p_share: share.sid, p_token: share.owner };

    const first = await ok('bri_sync', { ...owner, p_since: 0, p_push: [{ rid: 'l', data: sealed(), uat: 1000 }] });
    assert.equal(first.role, 'owner');
    assert.equal(first.members.length, 3);
    assert.equal(first.members.filter((m) => m.me).length, 1);
    const seq1 = first.seq;

    const item = { rid: 'i:abc', data: sealed(), uat: 2000 };
    const second = await ok('bri_sync', { p_share: share.sid, p_token: editor.token, p_since: seq1, p_push: [item] });
    assert.ok(second.seq > seq1);
    assert.deepEqual(second.records, [item]);
    assert.deepEqual(second.invites, []);

    // An older copy pushed late does not replace the newer one.
    await ok('bri_sync', { ...owner, p_since: 0, p_push: [{ rid: 'i:abc', data: sealed(), uat: 1500 }] });
    const all = await ok('bri_sync', { ...owner, p_since: 0, p_push: [] });
    assert.equal(all.records.find((r) => r.rid === 'i:abc').data, item.data);

    const poll = await ok('bri_poll', { p: [{ s: share.sid, t: viewer.token }] });
    assert.equal(poll[share.sid], all.seq);
    await refused('bri_sync', { p_share: share.sid, p_token: viewer.token, p_since: 0, p_push: [item] }, 'bri_denied');
    assert.equal((await ok('bri_sync', { p_share: share.sid, p_token: viewer.token, p_since: 0, p_push: [] })).records.length, 2);
  });

  test('a time far ahead is bounded by the service clock, so later edits still win', async () => {
    const share = await newShare('note');
    const editor = await join(await invite(share, 'edit'));
    const owner = { p_share: share.sid, p_token: share.owner };
    const year2300 = Date.UTC(2300, 0, 1);
    const first = await ok('bri_sync', { ...owner, p_since: 0, p_push: [{ rid: 'n', data: sealed(), uat: year2300 }] });
    const stored = first.records[0].uat;
    assert.ok(stored <= Date.now() + 86_400_000 && stored > Date.now(), `stored at ${stored}`);

    assert.deepEqual(first.kept, []);

    // A push older than the held copy is not taken, and the answer says what is held.
    const late = await ok('bri_sync', { ...owner, p_since: first.seq, p_push: [{ rid: 'n', data: sealed(), uat: 5 }] });
    assert.deepEqual(late.records, []);
    assert.deepEqual(late.kept, [{ rid: 'n', uat: stored }]);

    // The other member holds that copy and edits it: the page stamps the edit
    // one past the copy's time.
    const edit = { rid: 'n', data: sealed(), uat: stored + 1 };
    const second = await ok('bri_sync', { p_share: share.sid, p_token: editor.token, p_since: first.seq, p_push: [edit] });
    assert.deepEqual(second.records.map((r) => r.data), [edit.data]);

    // A copy stored far ahead before times were bounded gives way to a normal edit.
    await service.pool.query(`update brisel_share.records set uat = $2 where share_id = $1::uuid`, [share.sid, year2300]);
    const now = { rid: 'n', data: sealed(), uat: Date.now() };
    const third = await ok('bri_sync', { p_share: share.sid, p_token: editor.token, p_since: second.seq, p_push: [now] });
    assert.deepEqual(third.records, [now]);
  });

  test('sizes and counts have limits', async () => {
    const share = await newShare();
    const owner = { p_share: share.sid, p_token: share.owner, p_since: 0 };
    const big = '1.' + 'A'.repeat(600_000);
    await refused('bri_sync', { ...owner, p_push: [{ rid: 'n', data: big, uat: 1 }] }, 'bri_bad');
    const many = Array.from({ length: 401 }, (_, i) => ({ rid: `i:x${i}`, data: sealed(), uat: 1 }));
    await refused('bri_sync', { ...owner, p_push: many }, 'bri_bad');
    await refused('bri_sync', { ...owner, p_push: [{ rid: '../x', data: sealed(), uat: 1 }] }, 'bri_bad');
    await refused('bri_share_create', { p_kind: 'folder', p_token: token(), p_name: sealed() }, 'bri_bad');
    await service.pool.query(
      `insert into brisel_share.members (share_id, token_hash, name, role)
       select $1::uuid, sha256(gen_random_bytes_stub), 'x', 'edit'
         from (select convert_to(gen_random_uuid()::text, 'UTF8') as gen_random_bytes_stub from generate_series(1, 49)) g`,
      [share.sid],
    );
    const inv = await invite(share);
    await refused('bri_join', { p_invite: inv.id, p_secret: inv.secret, p_token: token(), p_name: sealed() }, 'bri_full');
  });

  test('a removed member and an ended share are told apart', async () => {
    const share = await newShare();
    const a = await join(await invite(share));
    const b = await join(await invite(share));
    const { members } = await ok('bri_sync', { p_share: share.sid, p_token: share.owner, p_since: 0, p_push: [] });
    const aId = members.filter((m) => m.role === 'edit')[0].id; // a joined first
    const before = await ok('bri_poll', { p: [{ s: share.sid, t: share.owner }] });
    await ok('bri_member_set', { p_share: share.sid, p_token: share.owner, p_member: aId, p_role: 'removed' });
    assert.deepEqual(await ok('bri_poll', { p: [{ s: share.sid, t: a.token }] }), { [share.sid]: 'removed' });
    const seqs = await ok('bri_poll', { p: [{ s: share.sid, t: share.owner }] });
    assert.ok(seqs[share.sid] > before[share.sid], 'a member change moves the sequence');

    await refused('bri_sync', { p_share: share.sid, p_token: a.token, p_since: 0, p_push: [] }, 'bri_removed');
    await ok('bri_sync', { p_share: share.sid, p_token: b.token, p_since: 0, p_push: [] });

    await ok('bri_leave', { p_share: share.sid, p_token: share.owner });
    assert.deepEqual(await ok('bri_poll', { p: [{ s: share.sid, t: b.token }] }), { [share.sid]: 'gone' });
    await refused('bri_sync', { p_share: share.sid, p_token: b.token, p_since: 0, p_push: [] }, 'bri_gone');
  });
});
