// The Drive sync against a fake Google on this computer: each "device" is a
// fresh copy of the page's modules, so two of them are two computers.
import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest';
// @ts-expect-error a plain JavaScript helper shared with the real-program tests
import { startFakeGoogle } from './fakeGoogle.mjs';
import { refusal } from '../served';

type Fake = Awaited<ReturnType<typeof startFakeGoogle>>;
// Real requests on a loaded machine may take a while.
const LONG = { timeout: 10_000 };
let fake: Fake;

async function device(native: Record<string, (args: any) => unknown> = {}) {
  vi.resetModules();
  const calls: { command: string; args: any }[] = [];
  const listeners = new Map<string, (payload: unknown) => void>();
  Object.defineProperty(window, '__BRISEL_INTERNALS__', {
    configurable: true,
    value: {
      platform: 'linux',
      testSettings: { googleOrigin: fake.origin, googleClientId: 'cid.apps', googleClientSecret: 'GOCSPX-test' },
      async invoke(command: string, args: any = {}) {
        calls.push({ command, args });
        const refused = refusal(command);
        if (refused) return refused;
        if (native[command]) return native[command](args);
        if (command === 'oauth_refresh') return { access_token: fake.issueAccess(), expires_in: 3599 };
        return null;
      },
      listen(event: string, handler: (payload: unknown) => void) {
        listeners.set(event, handler);
        return () => listeners.delete(event);
      },
    },
  });
  const sync = await import('../../src/google/sync');
  const { appStore } = await import('../../src/store/appStore');
  const actions = await import('../../src/store/actions');
  const signIn = await import('../../src/google/signIn');
  appStore.setState({ stage: 'app', account: { name: 'Ana', email: 'ana@example.com' }, localOnly: false, sync: 'ok' });
  return { sync, appStore, actions, signIn, calls, listeners, s: () => appStore.getState() };
}

const writes = () => fake.driveRequests().filter((e: any) => e.method !== 'GET');

/** Counts the passes that ended well: each one stamps `syncAt` in the store. */
function passesDone(d: Awaited<ReturnType<typeof device>>): () => number {
  const setState = vi.spyOn(d.appStore, 'setState');
  return () => setState.mock.calls.filter(([patch]) => typeof patch === 'object' && 'syncAt' in patch).length;
}

beforeEach(async () => {
  fake = await startFakeGoogle();
});
afterEach(() => {
  fake.stop();
  vi.useRealTimers();
  vi.restoreAllMocks();
});

describe('a sync pass', () => {
  test('creates the file with a multipart upload, updates it in place, and writes nothing when nothing changed', async () => {
    const a = await device();
    const folder = a.actions.addFolder('Casa');
    await a.sync.syncNow(true);
    expect(a.s().sync).toBe('ok');
    const [create] = writes();
    expect(create.method).toBe('POST');
    const boundary = /boundary=(brisel[0-9a-z]+)$/.exec(create.contentType)![1];
    expect(create.body.split(boundary).length).toBe(4); // three marks, none inside a part
    const file = fake.syncFile();
    expect(file).toMatchObject({ app: 'brisel', schema: 1, device: 'win' });
    expect(Object.keys(file.data.folders)).toEqual([folder]);

    await a.sync.syncNow(true);
    expect(writes()).toHaveLength(1);

    a.actions.addFolder('Trabajo');
    await a.sync.syncNow(true);
    expect(writes().map((e: any) => e.method)).toEqual(['POST', 'PATCH']);
    expect(Object.keys(fake.syncFile().data.folders)).toHaveLength(2);

    for (const request of fake.driveRequests()) expect(request.authorization).toMatch(/^Bearer ya29\.fake-\d+$/);
    const finds = fake.driveRequests().filter((e: any) => e.path === '/drive/v3/files');
    expect(finds).toHaveLength(1); // the id is kept after the first look-up
    expect(finds[0].query.get('spaces')).toBe('appDataFolder');
    expect(fake.problems).toEqual([]);
  });

  test('a pass asked for while one starts becomes one rerun, never a second file', async () => {
    const a = await device();
    const done = passesDone(a);
    a.actions.addFolder('Casa');
    const off = a.appStore.subscribe(() => void a.sync.syncNow());
    await a.sync.syncNow(true);
    off();
    await vi.waitFor(() => expect(done()).toBe(2), LONG); // the rerun comes 800 ms later
    expect(writes().map((e: any) => e.method)).toEqual(['POST']);
    expect(fake.files.size).toBe(1);
  });

  test('two devices converge, the later edit winning everywhere', async () => {
    const a = await device();
    const first = a.actions.addFolder('De A');
    await a.sync.syncNow(true);
    const b = await device();
    const second = b.actions.addFolder('De B');
    await b.sync.syncNow(true);
    await a.sync.syncNow(true);
    for (const d of [a, b]) expect(Object.keys(d.s().data.folders).sort()).toEqual([first, second].sort());

    vi.useFakeTimers({ toFake: ['Date'] });
    vi.setSystemTime(Date.now() + 60_000);
    a.appStore.setState((s) => ({
      data: { ...s.data, folders: { ...s.data.folders, [second]: { ...s.data.folders[second]!, name: 'Cambiado en A', updatedAt: Date.now() } } },
    }));
    await a.sync.syncNow(true);
    await b.sync.syncNow(true);
    expect(b.s().data.folders[second]!.name).toBe('Cambiado en A');
    expect(fake.problems).toEqual([]);
  });

  test('records read from Drive pass a structural check before the merge', async () => {
    const a = await device();
    fake.files.set('file-x', {
      name: 'brisel-data.json',
      parents: ['appDataFolder'],
      text: '{"app":"brisel","schema":1,"data":{"folders":{"f1":{"id":"f1","name":"Bien","updatedAt":5},' +
        '"f2":{"id":7,"updatedAt":5},"__proto__":{"id":"p","updatedAt":5},"f3":{"id":"f3","x":{"__proto__":{"polluted":1}}},' +
        '"f4":[1]},"notes":"nada"}}',
    });
    await a.sync.syncNow(true);
    expect(Object.keys(a.s().data.folders)).toEqual(['f1']);
    expect(({} as any).polluted).toBeUndefined();
  });
});

describe('failures', () => {
  const cases: [string, (string | { status: number; body?: unknown })[], Record<string, unknown>][] = [
    ['a 401 renews the token once and succeeds', [{ status: 401 }], { sync: 'ok' }],
    ['a second 401 asks to sign in again', [{ status: 401 }, { status: 401 }], { sync: 'error', syncFix: 'login' }],
    ['a missing permission asks for it', [{ status: 403, body: { error: { errors: [{ reason: 'insufficientPermissions' }] } } }], { sync: 'error', syncFix: 'scope' }],
    ['429 waits', [{ status: 429 }], { sync: 'error', syncFix: null, syncError: 'Google pidió esperar un rato. Brisel vuelve a intentar solo.' }],
    ['500 retries later', [{ status: 500 }], { sync: 'error', syncError: 'Google Drive no responde por ahora. Brisel vuelve a intentar solo.' }],
    ['a dropped connection is offline', ['drop'], { sync: 'offline', syncError: null }],
  ];
  test.each(cases)('%s', async (_name, script, expected) => {
    const a = await device();
    vi.spyOn(console, 'warn').mockImplementation(() => {});
    a.actions.addFolder('Casa');
    fake.script.push(...script);
    await a.sync.syncNow(true);
    expect(a.s()).toMatchObject(expected);
    const fixToasts = a.s().toasts.filter((t) => t.key === 'google-fix');
    expect(fixToasts.length).toBe(expected.syncFix ? 1 : 0);
    if (expected.sync === 'ok') expect(fake.syncFile()).not.toBeNull();
  });
});

describe('waiting for a clean sync', () => {
  test('is not clean while Drive holds another device\'s write, and takes it in', async () => {
    const a = await device();
    a.actions.addFolder('De A');
    await a.sync.syncNow(true);
    const b = await device();
    const fromB = b.actions.addFolder('De B');
    await b.sync.syncNow(true);

    expect(await a.sync.waitForCleanSync(5000)).toBe(true);
    expect(Object.keys(a.s().data.folders)).toContain(fromB);
  });

  test('fails when Drive cannot be reached', async () => {
    const a = await device();
    a.actions.addFolder('De A');
    fake.script.push('drop', 'drop', 'drop', 'drop');
    expect(await a.sync.waitForCleanSync(5000)).toBe(false);
  });
});

describe('sign-in', () => {
  const deliverLater = (d: Awaited<ReturnType<typeof device>>, payload: (url: URL) => unknown) => {
    d.calls.length = 0;
    return new Promise<URL>((resolve) => {
      const check = setInterval(() => {
        const opened = d.calls.find((c) => c.command === 'plugin:opener|open_url');
        if (!opened) return;
        clearInterval(check);
        const url = new URL(opened.args.url);
        d.listeners.get('oauth-callback')!(payload(url));
        resolve(url);
      }, 5);
    });
  };

  test('opens the consent page, exchanges the code and keeps the session', async () => {
    const tokens = { access_token: 'ya29.x', expires_in: 3599, scope: 'openid email https://www.googleapis.com/auth/drive.appdata' };
    const d = await device({ oauth_listen: () => 5123, oauth_exchange: () => ({ ...tokens, id_token: 'h.' + btoa('{"email":"ana@example.com","name":"Ana"}') + '.s' }) });
    const opened = deliverLater(d, (url) => ({ code: 'c-1', state: url.searchParams.get('state'), error: null }));
    const account = await d.signIn.googleSignIn();
    const url = await opened;
    expect(account).toEqual({ name: 'Ana', email: 'ana@example.com' });
    expect([...url.searchParams.keys()]).toEqual([
      'client_id', 'redirect_uri', 'response_type', 'scope', 'code_challenge', 'code_challenge_method', 'state', 'access_type', 'prompt',
    ]);
    expect(url.searchParams.get('redirect_uri')).toBe('http://127.0.0.1:5123');
    expect(url.searchParams.get('prompt')).toBe('consent select_account');
    const exchange = d.calls.find((c) => c.command === 'oauth_exchange')!.args;
    const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', new TextEncoder().encode(exchange.verifier)));
    const challenge = btoa(String.fromCharCode(...digest)).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
    expect(url.searchParams.get('code_challenge')).toBe(challenge);
    expect(exchange).toMatchObject({ code: 'c-1', redirectUri: 'http://127.0.0.1:5123', clientId: 'cid.apps', clientSecret: 'GOCSPX-test' });
    expect(d.calls.filter((c) => c.command === 'oauth_confirm').map((c) => c.args)).toEqual([{ keep: true }]);
  });

  const refusals: [string, (url: URL) => unknown, Record<string, unknown>, string, string | undefined][] = [
    ['another state', () => ({ code: 'c', state: 'other', error: null }), {}, 'La respuesta de Google no coincide con este intento. Probá de nuevo.', undefined],
    ['a declined consent', (url) => ({ code: null, state: url.searchParams.get('state'), error: 'access_denied' }), {}, 'Cancelaste el inicio de sesión en Google.', undefined],
    ['another account while fixing', (url) => ({ code: 'c', state: url.searchParams.get('state'), error: null }),
      { id_token: 'h.' + btoa('{"email":"otro@example.com"}') + '.s' },
      'Elegiste otra cuenta (otro@example.com). Para vincular, usá la misma con la que iniciaste sesión: ana@example.com.', 'ana@example.com'],
    ['no Drive permission', (url) => ({ code: 'c', state: url.searchParams.get('state'), error: null }), { scope: 'openid email' },
      'Para guardar tus datos, Brisel necesita el permiso de su carpeta privada en Google Drive. Probá de nuevo y dejá esa casilla marcada.', undefined],
  ];
  test.each(refusals)('refuses %s', async (_name, callback, answer, message, hint) => {
    const d = await device({ oauth_listen: () => 5123, oauth_exchange: () => ({ access_token: 'a', expires_in: 1, ...answer }) });
    void deliverLater(d, callback);
    await expect(d.signIn.googleSignIn(hint)).rejects.toThrow(message);
    const confirms = d.calls.filter((c) => c.command === 'oauth_confirm').map((c) => c.args);
    const exchanged = d.calls.some((c) => c.command === 'oauth_exchange');
    expect(confirms).toEqual(exchanged ? [{ keep: false }] : []);
  });
});

describe('signing out', () => {
  const signOutOf = async (_d: Awaited<ReturnType<typeof device>>) => (await import('../../src/google/signOut')).signOut;

  test('waits for a clean sync, then revokes and empties this computer', async () => {
    const d = await device();
    d.actions.addFolder('Casa');
    const signOut = await signOutOf(d);
    await signOut();
    expect(Object.keys(fake.syncFile().data.folders)).toHaveLength(1);
    expect(d.calls.some((c) => c.command === 'oauth_signout')).toBe(true);
    expect(d.s()).toMatchObject({ stage: 'welcome', account: null, sync: 'local', modal: null });
    expect(Object.keys(d.s().data.folders)).toHaveLength(0);
  });

  test('with Drive unreachable the dialog turns to "unsaved" and nothing is lost until the user forces it', async () => {
    const d = await device();
    d.actions.addFolder('Casa');
    fake.script.push(...Array(12).fill('drop'));
    const signOut = await signOutOf(d);
    await signOut();
    expect(d.s().modal).toEqual({ type: 'logout', state: 'unsaved' });
    expect(d.calls.some((c) => c.command === 'oauth_signout')).toBe(false);
    expect(Object.keys(d.s().data.folders)).toHaveLength(1);

    await signOut(true);
    expect(d.calls.some((c) => c.command === 'oauth_signout')).toBe(true);
    expect(d.s().stage).toBe('welcome');
  });

  test('closing the dialog while it saves stops the sign-out', async () => {
    const d = await device();
    d.actions.addFolder('Casa');
    const signOut = await signOutOf(d);
    const done = signOut();
    d.appStore.setState({ modal: null });
    await done;
    expect(d.s().stage).toBe('app');
    expect(d.calls.some((c) => c.command === 'oauth_signout')).toBe(false);
  });
});

describe('the loop', () => {
  test('passes now, every 20 s, 2.5 s after a change, on network return, and at once when resumed', async () => {
    const d = await device();
    const realTimeout = setTimeout;
    vi.useFakeTimers({ toFake: ['setTimeout', 'setInterval', 'clearTimeout', 'clearInterval', 'Date'] });
    const reads = () => fake.driveRequests().filter((e: any) => e.query.get('alt') === 'media' || e.path === '/drive/v3/files').length;
    // A pass begins with a request to Drive and ends by stamping the store.
    const realFetch = globalThis.fetch;
    let asked = 0;
    vi.spyOn(globalThis, 'fetch').mockImplementation((...args) => (asked++, realFetch(...args)));
    const done = passesDone(d);
    // Awaits the pass that began since the last call, if any (no fake time passes meanwhile).
    let [askedThen, doneThen] = [0, 0];
    const settled = async () => {
      await new Promise((resolve) => realTimeout(resolve));
      if (asked > askedThen) await vi.waitFor(() => expect(done()).toBeGreaterThan(doneThen), LONG);
      [askedThen, doneThen] = [asked, done()];
    };
    const stop = d.sync.startSyncLoop();
    await settled();
    let seen = reads();
    expect(seen).toBeGreaterThan(0);
    const passes = async (ms: number) => {
      await vi.advanceTimersByTimeAsync(ms);
      await settled();
      const more = reads() - seen;
      seen = reads();
      return more;
    };
    expect(await passes(19_000)).toBe(0);
    expect(await passes(1_000)).toBeGreaterThan(0);

    d.actions.addFolder('Casa');
    expect(await passes(2_000)).toBe(0);
    d.actions.addFolder('Trabajo'); // a new change restarts the wait
    expect(await passes(2_000)).toBe(0);
    expect(await passes(500)).toBeGreaterThan(0);
    expect(Object.keys(fake.syncFile().data.folders)).toHaveLength(2);

    window.dispatchEvent(new Event('online'));
    expect(await passes(0)).toBeGreaterThan(0);

    d.appStore.setState({ sync: 'paused' });
    expect(await passes(20_000)).toBe(0);
    d.appStore.setState({ sync: 'ok' });
    expect(await passes(0)).toBeGreaterThan(0);

    stop();
    expect(await passes(40_000)).toBe(0);
  });
});

describe('fixing the session', () => {
  test('choosing another account gives the "Elegiste otra cuenta" text and keeps the session', async () => {
    const other = 'h.' + btoa('{"email":"otro@example.com"}') + '.s';
    const d = await device({
      oauth_listen: () => 5123,
      oauth_exchange: () => ({ access_token: 'a', expires_in: 3599, id_token: other, scope: 'https://www.googleapis.com/auth/drive.appdata' }),
      'plugin:opener|open_url': (args) => {
        const state = new URL(args.url).searchParams.get('state');
        setTimeout(() => d.listeners.get('oauth-callback')!({ code: 'c', state, error: null }));
        return null;
      },
    });
    const { relinkGoogle } = await import('../../src/google/account');
    await relinkGoogle();
    expect(d.s()).toMatchObject({
      fixing: false,
      fixError: 'Elegiste otra cuenta (otro@example.com). Para vincular, usá la misma con la que iniciaste sesión: ana@example.com.',
      account: { email: 'ana@example.com' },
    });
    expect(d.calls.filter((c) => c.command === 'oauth_confirm').map((c) => c.args)).toEqual([{ keep: false }]);
    const consent = new URL(d.calls.find((c) => c.command === 'plugin:opener|open_url')!.args.url);
    expect(consent.searchParams.get('login_hint')).toBe('ana@example.com');
    expect(consent.searchParams.get('prompt')).toBe('consent');
  });
});

describe('the main window', () => {
  test('runs one loop while signed in and signs out on "brisel:logout"', async () => {
    const d = await device();
    const done = passesDone(d);
    d.actions.addFolder('Casa');
    const { startGoogle } = await import('../../src/google/lifecycle');
    const stop = startGoogle();
    await vi.waitFor(() => expect(fake.syncFile()).not.toBeNull(), LONG);
    await vi.waitFor(() => expect(done()).toBe(1), LONG);
    expect(fake.files.size).toBe(1);
    window.dispatchEvent(new CustomEvent('brisel:logout', { detail: { force: true } }));
    await vi.waitFor(() => expect(d.s().stage).toBe('welcome'), LONG);
    expect(d.calls.some((c) => c.command === 'oauth_signout')).toBe(true);
    const seen = fake.seen.length;
    window.dispatchEvent(new Event('online')); // the loop ended with the account
    await new Promise((resolve) => setTimeout(resolve, 200));
    expect(fake.seen.length).toBe(seen);
    stop();
  });
});
