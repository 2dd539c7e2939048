import { describe, expect, test } from 'vitest';
import { DriveError } from '../../src/google/drive';
import { syncErrorText } from '../../src/google/syncErrors';

const SESSION_HOST =
  'Tu sesión de Google venció. Tocá «Volver a entrar» y usá esta misma cuenta. Mientras tanto, todo queda guardado en este equipo.';

describe('syncErrorText', () => {
  const cases: [string, unknown, boolean, unknown][] = [
    ['a lost native session', new Error('SESSION_EXPIRED'), true, { text: SESSION_HOST, fix: 'login' }],
    ['no stored session, outside the host', 'NO_SESSION', false, { text: 'Tu sesión de Google venció. Mientras tanto, todo queda guardado en este equipo.', fix: 'login' }],
    ['a token endpoint status', new Error('Google respondió 503: down'), true, { text: 'Google respondió con un error (503). Brisel vuelve a intentar solo.', fix: null }],
    ['no connection with Google', new Error('Sin conexión con Google: Could not connect'), true, { offline: true }],
    ['a failed fetch', new TypeError('Failed to fetch'), true, { offline: true }],
    ['a markup answer', new Error('<html>'), true, { text: 'Algo falló al sincronizar. Brisel vuelve a intentar solo.', fix: null }],
    ['a long message', new Error('x'.repeat(200)), true, { text: 'x'.repeat(140), fix: null }],
    ['a full Drive', new DriveError(403, '{"reason":"storageQuotaExceeded"}'), true, { text: 'Tu Google Drive está lleno. Liberá espacio y Brisel vuelve a intentar solo.', fix: null }],
    ['a disabled API', new DriveError(403, 'SERVICE_DISABLED'), true, { text: 'Google Drive no está disponible para Brisel. No es un problema de tu cuenta.', fix: null }],
    ['another status', new DriveError(404, 'nope'), true, { text: 'Google Drive respondió con un error (404). Brisel vuelve a intentar solo.', fix: null }],
    ['the scope wins over 401', new DriveError(401, 'insufficient_scope'), false, { text: 'Brisel no puede guardar tus cambios en Google hasta que se lo permitas. Mientras tanto, todo queda guardado en este equipo.', fix: 'scope' }],
  ];
  test.each(cases)('%s', (_name, error, inHost, expected) => {
    expect(syncErrorText(error, inHost)).toEqual(expected);
  });
});
