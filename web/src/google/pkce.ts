// The proof key (PKCE, S256) and the state value of a sign-in.

/** URL-safe Base64 without padding. */
export function base64url(bytes: Uint8Array): string {
  let binary = '';
  for (const b of bytes) binary += String.fromCharCode(b);
  return btoa(binary).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
}

const randomText = (bytes: number, length: number) =>
  base64url(crypto.getRandomValues(new Uint8Array(bytes))).slice(0, length);

/** 64 random bytes in base64url, cut to 64 characters. */
export const makeVerifier = () => randomText(64, 64);
/** 24 random bytes in base64url, cut to 24 characters. */
export const makeState = () => randomText(24, 24);

/** base64url of the SHA-256 of the verifier's UTF-8 bytes. */
export async function challengeOf(verifier: string): Promise<string> {
  const digest = await crypto.subtle.digest('SHA-256', new TextEncoder().encode(verifier));
  return base64url(new Uint8Array(digest));
}
