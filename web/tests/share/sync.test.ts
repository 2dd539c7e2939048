import { beforeEach, describe, expect, it } from 'vitest';
import type { Item, Share } from '../../src/model/types';
import { emptyData } from '../../src/model/data';
import { randomToken, seal, toBase64Url, unseal } from '../../src/share/seal';
import { syncShare } from '../../src/share/sync';
import { knownUat, setLastSeq } from '../../src/share/syncState';
import { updateItem } from '../../src/store/actions';
import { appStore, initialState } from '../../src/store/appStore';
import { NOW, itemOf, listNamed, useSharingService } from './fixtures';

const KEY = randomToken();
const SID = '00000000-0000-4000-8000-000000000001';
const list = listNamed('lcompras01');
const item = (id: string, fields: Partial<Item> = {}): Item => itemOf(list, id, fields);
const share: Share = {
  id: 'sh1', kind: 'list', localId: list.id, title: 'Compras', mine: true, sid: SID, token: randomToken(), key: KEY, role: 'owner',
  myName: 'Ana', ownerName: 'Ana', members: [], invites: [], status: 'active', createdAt: NOW - 1000, updatedAt: NOW - 1000,
};

interface Call {
  name: string;
  args: { p_push?: { rid: string; data: string; uat: number }[] };
}
let calls: Call[];
let records: unknown[];

function start(items: Item[]) {
  const data = emptyData();
  data.lists[list.id] = list;
  for (const i of items) data.items[i.id] = i;
  data.shares[share.id] = share;
  appStore.setState({ ...initialState(), loaded: true, stage: 'app', data });
}

beforeEach(() => {
  calls = [];
  records = [];
});
useSharingService((name, args) => {
  const call = { name, args } as Call;
  calls.push(call);
  // As the service does, the records taken from a push come back in the answer.
  return { records: [...records, ...(call.args.p_push ?? [])], seq: calls.length, members: [], invites: [], role: 'owner' };
});

const syncs = () => calls.filter((c) => c.name === 'bri_sync');
const pushed = (n: number) => (syncs()[n]!.args.p_push ?? []).map((r) => r.rid);

describe('syncShare', () => {
  it('pushes at most 400 records a time; the rest follow', async () => {
    start(Array.from({ length: 1000 }, (_, i) => item('iitem' + String(i).padStart(5, '0'))));
    setLastSeq(SID, 0);
    await syncShare(share.id);
    await syncShare(share.id);
    await syncShare(share.id);
    await syncShare(share.id);
    expect([0, 1, 2, 3].map((n) => pushed(n).length)).toEqual([400, 400, 201, 0]);
  }, 60_000);

  it('a record too large to seal is left out with a notice; the rest of the batch goes', async () => {
    const noise = Array.from({ length: 8 }, () => toBase64Url(crypto.getRandomValues(new Uint8Array(60_000)))).join('');
    start([item('ibig000001', { desc: noise }), item('ismall0001')]);
    setLastSeq(SID, 0);
    await syncShare(share.id);
    expect(pushed(0).sort()).toEqual(['i:ismall0001', 'l']);
    expect(appStore.getState().notifs.map((n) => n.id)).toEqual(['big:sh1:i:ibig000001']);
    await syncShare(share.id);
    expect(pushed(1)).toEqual([]);
  });

  it('a time far in the future is clamped, so a later local edit still goes out', async () => {
    start([item('ipan000001')]);
    const far = NOW + 10 * 365 * 86_400_000;
    records = [{ rid: 'i:ipan000001', uat: far, data: await seal(KEY, { ...item('ipan000001', { title: 'Pan del futuro', updatedAt: far }), _n: 'Beto' }) }];
    await syncShare(share.id);
    const stored = appStore.getState().data.items.ipan000001!;
    expect(stored.title).toBe('Pan del futuro');
    expect(knownUat(SID, 'i:ipan000001')).toBe(stored.updatedAt);
    expect(stored.updatedAt).toBeLessThan(far);
    records = [];
    updateItem('ipan000001', { title: 'Pan de hoy' });
    await syncShare(share.id);
    const out = syncs().at(-1)!.args.p_push!.find((r) => r.rid === 'i:ipan000001')!;
    expect(await unseal(KEY, out.data)).toMatchObject({ title: 'Pan de hoy', _n: 'Ana' });
  });

  it('an incoming record from someone else is merged with news and the editor', async () => {
    start([]);
    setLastSeq(SID, 0);
    records = [{ rid: 'i:ileche0001', uat: NOW - 10, data: await seal(KEY, { ...item('ileche0001', { title: 'Leche', updatedAt: NOW - 10 }), _n: 'Beto' }) }];
    await syncShare(share.id);
    const s = appStore.getState().data;
    expect(s.items.ileche0001?.listId).toBe(list.id);
    expect(s.shares.sh1!.news).toEqual({ ileche0001: { by: 'Beto', at: NOW - 10, add: true } });
    expect(s.shares.sh1!.edited).toEqual({ by: 'Beto', at: NOW - 10 });
  });
});
