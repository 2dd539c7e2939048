// Sealed values: everything shared leaves the device encrypted with the
// share's own AES-GCM key. The text is "1." and the base64url of the nonce,
// the ciphertext and its tag; the plaintext is a marker byte ("j" for JSON
// text, "z" for the same text compressed with raw deflate) and the body.

export const SEALED_MAX_CHARS = 600_000;
export const BODY_MAX_BYTES = 2_000_000;
const COMPRESS_OVER = 200;
const NONCE = 12;
const TAG = 16;
const MARK_JSON = 106;
const MARK_DEFLATE = 122;
const INVITE_ALPHABET = 'ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789';
const BASE64URL = /^[A-Za-z0-9_-]*$/;

const encoder = new TextEncoder();

export function utf8(text: string): Uint8Array {
  return encoder.encode(text);
}

export function toBase64Url(bytes: Uint8Array): string {
  let binary = '';
  for (let i = 0; i < bytes.length; i += 0x8000) {
    binary += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
  }
  return btoa(binary).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
}

/** Throws on a character outside the alphabet or an impossible length. */
export function fromBase64Url(text: string): Uint8Array {
  if (!BASE64URL.test(text) || text.length % 4 === 1) throw new Error('base64url inválido');
  const padded = text.replace(/-/g, '+').replace(/_/g, '/') + '='.repeat((4 - (text.length % 4)) % 4);
  const binary = atob(padded);
  const out = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; i++) out[i] = binary.charCodeAt(i);
  return out;
}

function randomBytes(n: number): Uint8Array {
  return crypto.getRandomValues(new Uint8Array(n));
}

export function randomToken(n = 32): string {
  return toBase64Url(randomBytes(n));
}

export function inviteId(length = 12): string {
  return Array.from(randomBytes(length), (b) => INVITE_ALPHABET[b % INVITE_ALPHABET.length]).join('');
}

// One import per key text for the life of the page; concurrent callers share it.
const keys = new Map<string, Promise<CryptoKey>>();

export function importShareKey(key: string): Promise<CryptoKey> {
  const cached = keys.get(key);
  if (cached) return cached;
  let raw: Uint8Array;
  try {
    raw = fromBase64Url(key);
  } catch {
    raw = new Uint8Array(0);
  }
  if (raw.length !== 32) return Promise.reject(new Error('Llave inválida'));
  const pending = crypto.subtle.importKey('raw', raw as BufferSource, { name: 'AES-GCM' }, false, ['encrypt', 'decrypt']);
  keys.set(key, pending);
  pending.catch(() => keys.delete(key));
  return pending;
}

const canCompress = (): boolean =>
  typeof CompressionStream !== 'undefined' && typeof DecompressionStream !== 'undefined';

function streamOf(bytes: Uint8Array): ReadableStream<BufferSource> {
  return new ReadableStream({
    start(controller) {
      controller.enqueue(bytes as BufferSource);
      controller.close();
    },
  });
}

function concat(parts: Uint8Array[], size: number): Uint8Array {
  const out = new Uint8Array(size);
  let at = 0;
  for (const part of parts) {
    out.set(part, at);
    at += part.length;
  }
  return out;
}

/** Reads a byte stream whole, giving up (null) as soon as it passes `max` bytes. */
async function readAll(stream: ReadableStream<Uint8Array>, max: number): Promise<Uint8Array | null> {
  const reader = stream.getReader();
  const parts: Uint8Array[] = [];
  let size = 0;
  try {
    for (;;) {
      const { done, value } = await reader.read();
      if (done) return concat(parts, size);
      size += value.length;
      if (size > max) {
        void reader.cancel().catch(() => {});
        return null;
      }
      parts.push(value);
    }
  } catch {
    return null;
  }
}

async function deflate(bytes: Uint8Array): Promise<Uint8Array> {
  const out = await readAll(streamOf(bytes).pipeThrough<Uint8Array>(new CompressionStream('deflate-raw')), Infinity);
  if (!out) throw new Error('deflate');
  return out;
}

/** Inflates raw deflate; null on bad data or as soon as the output passes `max` bytes. */
export function inflate(bytes: Uint8Array, max = BODY_MAX_BYTES): Promise<Uint8Array | null> {
  return readAll(streamOf(bytes).pipeThrough<Uint8Array>(new DecompressionStream('deflate-raw')), max);
}

/** A sealed text over the limit that no peer would accept: refused when sealing. */
export class SealTooLarge extends Error {
  constructor() {
    super('Es demasiado grande para compartirlo.');
  }
}

/** Fails when the key does not import, or with `SealTooLarge` past the size peers accept. */
export async function seal(key: string, value: unknown): Promise<string> {
  const cryptoKey = await importShareKey(key);
  const json = utf8(JSON.stringify(value));
  const compress = canCompress() && json.length > COMPRESS_OVER;
  const body = compress ? await deflate(json) : json;
  const plain = new Uint8Array(body.length + 1);
  plain[0] = compress ? MARK_DEFLATE : MARK_JSON;
  plain.set(body, 1);
  const nonce = randomBytes(NONCE);
  const cipher = new Uint8Array(
    await crypto.subtle.encrypt({ name: 'AES-GCM', iv: nonce as BufferSource, tagLength: 128 }, cryptoKey, plain as BufferSource),
  );
  const all = new Uint8Array(NONCE + cipher.length);
  all.set(nonce);
  all.set(cipher, NONCE);
  const text = '1.' + toBase64Url(all);
  if (text.length > SEALED_MAX_CHARS) throw new SealTooLarge();
  return text;
}

/** The sealed value, or null for anything that is not one this key opens. */
export async function unseal(key: string, text: unknown): Promise<unknown> {
  try {
    if (typeof text !== 'string' || !text.startsWith('1.') || text.length > SEALED_MAX_CHARS) return null;
    const all = fromBase64Url(text.slice(2));
    if (all.length < NONCE + TAG + 1) return null;
    const cryptoKey = await importShareKey(key);
    const plain = new Uint8Array(
      await crypto.subtle.decrypt(
        { name: 'AES-GCM', iv: all.subarray(0, NONCE) as BufferSource, tagLength: 128 },
        cryptoKey,
        all.subarray(NONCE) as BufferSource,
      ),
    );
    let body: Uint8Array | null;
    if (plain[0] === MARK_DEFLATE) body = canCompress() ? await inflate(plain.subarray(1)) : null;
    else if (plain[0] === MARK_JSON) body = plain.subarray(1);
    else return null;
    if (!body || body.length > BODY_MAX_BYTES) return null;
    return JSON.parse(new TextDecoder('utf-8', { fatal: true }).decode(body));
  } catch {
    return null;
  }
}
