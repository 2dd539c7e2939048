import { describe, expect, it } from 'vitest';
import {
  SEALED_MAX_CHARS,
  SealTooLarge,
  fromBase64Url,
  importShareKey,
  inflate,
  inviteId,
  randomToken,
  seal,
  toBase64Url,
  unseal,
} from '../../src/share/seal';

const KEY = randomToken();
const OTHER = randomToken();

// The marker byte of a sealed text, read back by decrypting it here.
async function marker(key: string, text: string): Promise<number> {
  const all = fromBase64Url(text.slice(2));
  const k = await importShareKey(key);
  const plain = new Uint8Array(await crypto.subtle.decrypt({ name: 'AES-GCM', iv: all.subarray(0, 12) as BufferSource }, k, all.subarray(12) as BufferSource));
  return plain[0]!;
}

// Seals raw plaintext bytes (marker included) the way `seal` frames them.
async function sealRaw(key: string, plain: Uint8Array): Promise<string> {
  const k = await importShareKey(key);
  const nonce = crypto.getRandomValues(new Uint8Array(12));
  const cipher = new Uint8Array(await crypto.subtle.encrypt({ name: 'AES-GCM', iv: nonce }, k, plain as BufferSource));
  const all = new Uint8Array(12 + cipher.length);
  all.set(nonce);
  all.set(cipher, 12);
  return '1.' + toBase64Url(all);
}

async function deflated(bytes: Uint8Array): Promise<Uint8Array> {
  const stream = new ReadableStream({ start: (c) => (c.enqueue(bytes), c.close()) }).pipeThrough(new CompressionStream('deflate-raw'));
  const parts: Uint8Array[] = [];
  for (const reader = stream.getReader(); ; ) {
    const { done, value } = await reader.read();
    if (done) break;
    parts.push(value);
  }
  const out = new Uint8Array(parts.reduce((n, p) => n + p.length, 0));
  let at = 0;
  for (const p of parts) (out.set(p, at), (at += p.length));
  return out;
}

describe('tokens and ids', () => {
  it('makes tokens of the right length and strict base64url', () => {
    expect(randomToken()).toMatch(/^[A-Za-z0-9_-]{43}$/);
    expect(randomToken(18)).toHaveLength(24);
    expect(fromBase64Url(randomToken())).toHaveLength(32);
    expect(() => fromBase64Url('ab+c')).toThrow();
    expect(() => fromBase64Url('abc=')).toThrow();
    const bytes = new Uint8Array([251, 255, 191, 0]);
    expect(fromBase64Url(toBase64Url(bytes))).toEqual(bytes);
  });

  it('makes invite ids from the unambiguous alphabet', () => {
    for (let i = 0; i < 20; i++) expect(inviteId()).toMatch(/^[A-HJ-NP-Za-km-z2-9]{12}$/);
  });

  it('refuses a key that is not 32 bytes', async () => {
    await expect(importShareKey('A'.repeat(44))).rejects.toThrow('Llave inválida');
    await expect(importShareKey('not a key!')).rejects.toThrow('Llave inválida');
    await expect(seal('A'.repeat(42), { n: 1 })).rejects.toThrow('Llave inválida');
    expect(importShareKey(KEY)).toBe(importShareKey(KEY));
  });
});

describe('seal and unseal', () => {
  it.each([
    ['a name', { n: 'Ana' }],
    ['accents and emoji', { t: 'Compras 🛒 ñandú', k: 'list', n: 3, o: 'José' }],
    ['a large record', { id: 'i1', title: 'x'.repeat(5000), subs: [] }],
    ['null', null],
  ])('round-trips %s', async (_, value) => {
    const text = await seal(KEY, value);
    expect(text.startsWith('1.')).toBe(true);
    expect(await unseal(KEY, text)).toEqual(value);
  });

  it('compresses only JSON texts over 200 bytes', async () => {
    const at200 = { s: 'a'.repeat(200 - 8) };
    expect(JSON.stringify(at200)).toHaveLength(200);
    const at201 = { s: 'a'.repeat(201 - 8) };
    expect(await marker(KEY, await seal(KEY, at200))).toBe(106);
    expect(await marker(KEY, await seal(KEY, at201))).toBe(122);
    expect(await unseal(KEY, await seal(KEY, at201))).toEqual(at201);
  });

  it('uses a fresh nonce each time', async () => {
    const a = await seal(KEY, { n: 'x' });
    const b = await seal(KEY, { n: 'x' });
    expect(a).not.toBe(b);
    expect(await unseal(KEY, b)).toEqual({ n: 'x' });
  });

  it('yields null for anything it cannot open', async () => {
    const good = await seal(KEY, { n: 'x' });
    const flipped = good.slice(0, -2) + (good.at(-2) === 'A' ? 'B' : 'A') + good.at(-1);
    const cases: unknown[] = [
      await seal(OTHER, { n: 'x' }),
      flipped,
      '2.' + good.slice(2),
      '1.' + 'A'.repeat(SEALED_MAX_CHARS - 2 + 1),
      '1.' + toBase64Url(new Uint8Array(28)),
      '1.ab+c',
      42,
      await sealRaw(KEY, new Uint8Array([106])), // a marker and no body
      await sealRaw(KEY, new Uint8Array([107, 123, 125])),
      await sealRaw(KEY, new Uint8Array([106, 0xff, 0xfe])),
    ];
    for (const text of cases) expect(await unseal(KEY, text)).toBeNull();
  });

  it('stops inflating past 2,000,000 bytes', async () => {
    const json = new TextEncoder().encode(JSON.stringify('a'.repeat(2_000_001 - 2)));
    expect(json).toHaveLength(2_000_001);
    const body = await deflated(json);
    const plain = new Uint8Array(body.length + 1);
    plain[0] = 122;
    plain.set(body, 1);
    expect(await unseal(KEY, await sealRaw(KEY, plain))).toBeNull();
    expect(await inflate(body, 1000)).toBeNull();
    expect(await inflate(body, 3_000_000)).toHaveLength(2_000_001);
    const exact = await deflated(json.subarray(1, 2_000_000));
    expect(await inflate(exact)).toHaveLength(1_999_999);
  });

  it('refuses to seal what no peer would accept', async () => {
    const noise = toBase64Url(crypto.getRandomValues(new Uint8Array(60_000)));
    const big = Array.from({ length: 8 }, () => toBase64Url(crypto.getRandomValues(new Uint8Array(60_000))));
    await expect(seal(KEY, big)).rejects.toBeInstanceOf(SealTooLarge);
    expect(await unseal(KEY, await seal(KEY, noise))).toBe(noise);
  });
});
