import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { ShareError, shareErrorText, shareRpc } from '../../src/share/client';

const answer = (status: number, body: string) => vi.fn(async () => new Response(body === '' && (status === 204 || status === 304) ? null : body, { status }));

async function failure(call: Promise<unknown>): Promise<ShareError> {
  try {
    await call;
  } catch (e) {
    return e as ShareError;
  }
  throw new Error('did not fail');
}

describe('shareRpc', () => {
  beforeEach(() => {
    vi.stubEnv('VITE_SHARING_URL', ' https://svc.test/rest/v1/ ');
    vi.stubEnv('VITE_SHARING_KEY', 'publishable');
  });
  afterEach(() => {
    vi.unstubAllEnvs();
    vi.unstubAllGlobals();
  });

  it('posts the named arguments with the key to the procedure', async () => {
    const fetch = answer(200, '{"a":1}');
    vi.stubGlobal('fetch', fetch);
    expect(await shareRpc('bri_poll', { p: [] })).toEqual({ a: 1 });
    const [url, init] = fetch.mock.calls[0] as unknown as [string, RequestInit];
    expect(url).toBe('https://svc.test/rest/v1/rpc/bri_poll');
    expect(init.headers).toMatchObject({ apikey: 'publishable', 'Content-Type': 'application/json', Accept: 'application/json' });
    expect(init.body).toBe('{"p":[]}');
    vi.stubGlobal('fetch', answer(204, ''));
    expect(await shareRpc('bri_leave', {})).toBeNull();
  });

  it('fails with bri_off without a request when not configured', async () => {
    vi.stubEnv('VITE_SHARING_KEY', '');
    const fetch = vi.fn();
    vi.stubGlobal('fetch', fetch);
    const e = await failure(shareRpc('bri_poll', { p: [] }));
    expect(e.code).toBe('bri_off');
    expect(shareErrorText(e)).toBe('Compartir no está disponible en esta versión de Brisel.');
    expect(fetch).not.toHaveBeenCalled();
  });

  it.each([
    [404, '{"code":"P0001","message":"bri_full"}', 'bri_full', 'Llegaste al máximo permitido para algo compartido.'],
    [404, '', 'bri_http_404', 'El servicio para compartir todavía no está listo. Probá en un rato.'],
    [503, '', 'bri_http_503', 'El servicio para compartir no responde. Probá en un rato.'],
    [400, '{"message":"bri_Used"}', 'bri_http_400', 'No se pudo completar. Probá de nuevo.'],
    [400, '{"message":"bri_used"}', 'bri_used', 'Esa invitación ya la usó otra persona. Pedí un link nuevo.'],
    [401, '{"message":"Invalid API key"}', 'bri_http_401', 'No se pudo completar. Probá de nuevo.'],
  ])('status %i with %s fails with %s', async (status, body, code, text) => {
    vi.stubGlobal('fetch', answer(status, body));
    const e = await failure(shareRpc('bri_join', {}));
    expect([e.code, e.status, shareErrorText(e)]).toEqual([code, status, text]);
  });

  it('a network failure is bri_offline', async () => {
    vi.stubGlobal('fetch', vi.fn(async () => Promise.reject(new TypeError('Failed to fetch'))));
    const e = await failure(shareRpc('bri_poll', { p: [] }));
    expect([e.code, e.status, shareErrorText(e)]).toEqual(['bri_offline', 0, 'No hay conexión. Probá de nuevo en un rato.']);
  });

  it('the time-out also covers reading the body', async () => {
    // The status comes at once; the body never does until the request is aborted.
    vi.stubGlobal(
      'fetch',
      vi.fn(async (_url: string, init: RequestInit) => ({
        status: 200,
        text: () => new Promise((_, reject) => init.signal!.addEventListener('abort', () => reject(new DOMException('aborted', 'AbortError')))),
      })),
    );
    const e = await failure(shareRpc('bri_sync', {}, 30));
    expect(e.code).toBe('bri_offline');
  });
});
