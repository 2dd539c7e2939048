// The share sync against a stand-in for the service that keeps its rules:
// the newest copy wins, times are bounded by its clock, answers come in pages
// and say which pushed records were not taken.
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { emptyData } from '../../src/model/data';
import type { Item, Share } from '../../src/model/types';
import { joinShare } from '../../src/share/operations';
import { randomToken, seal, unseal } from '../../src/share/seal';
import { pollShares, startShareSync, syncShare } from '../../src/share/sync';
import { clearSyncState, setLastSeq } from '../../src/share/syncState';
import { updateItem } from '../../src/store/actions';
import { appStore, initialState } from '../../src/store/appStore';
import { buildSavedState } from '../../src/store/savedState';
import { stateFromSaved } from '../../src/store/persist';
import { NOW, itemOf, listNamed, useSharingService } from './fixtures';

const DAY = 86_400_000;
const KEY = randomToken();
const SID = '00000000-0000-4000-8000-000000000002';
const list = listNamed('lcompras02');
const item = (id: string, fields: Partial<Item> = {}): Item => itemOf(list, id, fields);
const share: Share = {
  id: 'sh2', kind: 'list', localId: list.id, title: 'Compras', mine: false, sid: SID, token: randomToken(), key: KEY, role: 'edit',
  myName: 'Ana', ownerName: 'Beto', members: [], invites: [], status: 'active', createdAt: NOW - 1000, updatedAt: NOW - 1000,
};

interface Row { rid: string; data: string; uat: number; seq: number }
interface Wire { rid: string; data: string; uat: number }

/** The service's rules for one share, in memory. */
class Service {
  rows = new Map<string, Row>();
  seq = 0;
  page = 100;
  ahead = 0; // how far its clock runs ahead of the page's
  syncFailures = 0;
  full = false;
  calls: { name: string; args: Record<string, unknown> }[] = [];

  store(records: Wire[]) {
    const cap = NOW + this.ahead + DAY;
    const kept: { rid: string; uat: number }[] = [];
    for (const r of records) {
      const at = Math.min(r.uat, cap);
      const old = this.rows.get(r.rid);
      if (!old || old.uat < at) this.rows.set(r.rid, { rid: r.rid, data: r.data, uat: at, seq: ++this.seq });
      else kept.push({ rid: r.rid, uat: old.uat });
    }
    return kept;
  }

  answer(name: string, args: Record<string, unknown>): unknown {
    this.calls.push({ name, args });
    if (name === 'bri_join') return { share: SID, kind: 'list', role: 'edit' };
    if (name === 'bri_poll') return { [SID]: this.seq };
    if (name !== 'bri_sync') return null;
    if (this.syncFailures > 0) {
      this.syncFailures--;
      throw new TypeError('Failed to fetch');
    }
    if (this.full && (args.p_push as Wire[]).length) {
      return new Response(JSON.stringify({ code: 'P0001', message: 'bri_full' }), { status: 400 });
    }
    const kept = this.store((args.p_push as Wire[]) ?? []);
    const after = [...this.rows.values()].filter((r) => r.seq > Number(args.p_since)).sort((a, b) => a.seq - b.seq);
    const page = after.slice(0, this.page);
    const more = page.length < after.length;
    return {
      records: page.map(({ rid, data, uat }) => ({ rid, data, uat })),
      seq: more ? page.at(-1)!.seq : this.seq,
      more,
      kept,
      members: [],
      invites: [],
      role: 'edit',
    };
  }

  async value(rid: string) {
    return unseal(KEY, this.rows.get(rid)?.data);
  }
}

let service: Service;
const syncs = () => service.calls.filter((c) => c.name === 'bri_sync');
const sealed = async (value: object, by = 'Beto') => seal(KEY, { ...value, _n: by });

function start(items: Item[], shares: Share[] = [share]) {
  const data = emptyData();
  if (shares.length) data.lists[list.id] = list;
  for (const i of items) data.items[i.id] = i;
  for (const s of shares) data.shares[s.id] = s;
  appStore.setState({ ...initialState(), loaded: true, stage: 'app', data });
}

beforeEach(() => {
  service = new Service();
});
useSharingService((name, args) => service.answer(name, args));

describe('share sync with the service', () => {
  it('follows the pages of an answer to the end in one sync', async () => {
    service.page = 2;
    service.store(await Promise.all(['a', 'b', 'c', 'd', 'e'].map(async (n) => ({ rid: 'i:item0000' + n, data: await sealed(item('item0000' + n)), uat: NOW - 10 }))));
    start([]);
    setLastSeq(SID, 0);
    await syncShare(share.id);
    expect(Object.keys(appStore.getState().data.items).sort()).toEqual(['item0000a', 'item0000b', 'item0000c', 'item0000d', 'item0000e']);
    expect(syncs().map((c) => c.args.p_since)).toEqual([0, 2, 4]);
  });

  it('an edit the service did not take is stamped past its copy and pushed again', async () => {
    // Another member whose clock runs ahead stored a copy a day and an hour
    // from now (the service's clock runs an hour ahead); this page holds it
    // bounded to a day from its own clock.
    service.ahead = 3_600_000;
    service.store([{ rid: 'i:ipan000001', data: await sealed(item('ipan000001', { title: 'Pan', updatedAt: NOW + 5 * DAY })), uat: NOW + 5 * DAY }]);
    start([]);
    setLastSeq(SID, 0);
    await syncShare(share.id);
    expect(appStore.getState().data.items.ipan000001?.title).toBe('Pan');

    updateItem('ipan000001', { title: 'Pan integral' });
    await syncShare(share.id);
    expect((await service.value('i:ipan000001')) as Item).toMatchObject({ title: 'Pan' });
    service.ahead += 1000; // the service's clock moves on between calls
    await syncShare(share.id);
    expect((await service.value('i:ipan000001')) as Item).toMatchObject({ title: 'Pan integral', _n: 'Ana' });
    expect(appStore.getState().data.items.ipan000001?.title).toBe('Pan integral');
  });

  it('a copy whose time the service bounded is kept at that time, never pushed back as a change', async () => {
    service.ahead = -3_600_000;
    service.store([{ rid: 'i:ipan000001', data: await sealed(item('ipan000001', { updatedAt: NOW + 5 * DAY })), uat: NOW + 5 * DAY }]);
    const held = service.rows.get('i:ipan000001')!;
    start([]);
    setLastSeq(SID, 0);
    await syncShare(share.id);
    expect(appStore.getState().data.items.ipan000001?.updatedAt).toBe(held.uat);
    await syncShare(share.id);
    expect(syncs().flatMap((c) => (c.args.p_push as Wire[]).map((r) => r.rid))).toEqual(['l']);
    expect(service.rows.get('i:ipan000001')).toBe(held);
  });

  it('a share the service finds too big is told once, and its changes are tried again', async () => {
    start([item('ipan000001')]);
    setLastSeq(SID, 0);
    service.full = true;
    await expect(syncShare(share.id)).rejects.toMatchObject({ code: 'bri_full' });
    await expect(syncShare(share.id)).rejects.toMatchObject({ code: 'bri_full' });
    expect(appStore.getState().notifs.map((n) => n.id)).toEqual(['full:sh2']);
    expect(appStore.getState().notifs[0]!.title).toBe('Llegaste al máximo permitido para algo compartido.');
    service.full = false;
    await syncShare(share.id);
    expect([...service.rows.keys()].sort()).toEqual(['i:ipan000001', 'l']);
  });

  it('a restart downloads every record once, then pushes only what changed offline and is newer', async () => {
    service.store(await Promise.all(['a', 'b', 'c'].map(async (n) => ({ rid: 'i:item0000' + n, data: await sealed(item('item0000' + n)), uat: NOW - 10 }))));
    start([]);
    setLastSeq(SID, 0);
    await syncShare(share.id);

    // Saved (by an older version, with its sync position), the page closes,
    // an edit is made offline, the page starts again.
    const saved = { ...JSON.parse(JSON.stringify(buildSavedState(appStore.getState()))), shareSync: { [SID]: { seq: service.seq, known: {} } } };
    clearSyncState();
    appStore.setState({ ...initialState(), ...(await stateFromSaved(saved, false, async () => true)) });
    expect(buildSavedState(appStore.getState())).not.toHaveProperty('shareSync');
    updateItem('item0000b', { title: 'Manteca' });
    const stop = startShareSync();
    await vi.waitFor(() => expect(syncs().length).toBe(2), { timeout: 5000 });
    expect(syncs()[1]!.args).toMatchObject({ p_since: 0, p_push: [] });
    // The push follows on the poll that the first sync asks for.
    await vi.waitFor(
      async () => {
        await vi.advanceTimersByTimeAsync(2500);
        expect((await service.value('i:item0000b')) as Item).toMatchObject({ title: 'Manteca' });
      },
      { timeout: 5000 },
    );
    stop();
    expect(syncs()).toHaveLength(3);
    expect((syncs()[2]!.args.p_push as Wire[]).map((r) => r.rid)).toEqual(['i:item0000b']);
  });

  it('a join whose first download fails keeps the membership and a poll completes it', async () => {
    service.store([
      { rid: 'l', data: await sealed(list), uat: list.updatedAt },
      { rid: 'i:ileche0001', data: await sealed(item('ileche0001', { title: 'Leche' })), uat: NOW - 10 },
    ]);
    start([], []);
    service.syncFailures = 1;
    const link = { invite: 'abcdefghij12', secret: randomToken(18), key: KEY };
    const joined = await joinShare(link, 'Ana', 'Compras');
    expect(joined).toMatchObject({ localId: '', sid: SID, status: 'active', title: 'Compras' });
    const kept = appStore.getState().data.shares[joined.id]!;
    expect(kept.token).toBeTruthy();

    await pollShares();
    const done = appStore.getState().data.shares[joined.id]!;
    expect(done).toMatchObject({ localId: list.id, token: kept.token, status: 'active' });
    expect(appStore.getState().data.items.ileche0001?.title).toBe('Leche');
    expect(service.calls.filter((c) => c.name === 'bri_join')).toHaveLength(1);
    expect(service.calls.some((c) => c.name === 'bri_leave')).toBe(false);
  });
});
