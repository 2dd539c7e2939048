// The Google OAuth client the page is built with, and the Google addresses it
// reaches. The client's values are build settings (see docs/google-cloud.md),
// never constants of the code: a build without them has no Google sign-in and
// offers local use only. A test build run under automation may be handed a
// fake Google on this computer by the shell; nothing else can change them.
import { isDesktopHost } from '../bridge/host';

export interface GoogleClient {
  id: string;
  secret: string;
}

interface TestSettings {
  googleOrigin?: unknown;
  googleClientId?: unknown;
  googleClientSecret?: unknown;
}

const setting = (value: unknown): string => (typeof value === 'string' ? value.trim() : '');

function testSettings(): TestSettings | null {
  const given = (globalThis.window?.__BRISEL_INTERNALS__ as { testSettings?: unknown } | undefined)?.testSettings;
  return given && typeof given === 'object' && setting((given as TestSettings).googleOrigin) ? (given as TestSettings) : null;
}

export function googleClient(): GoogleClient {
  const test = testSettings();
  if (test) return { id: setting(test.googleClientId), secret: setting(test.googleClientSecret) };
  return {
    id: setting(import.meta.env.VITE_GOOGLE_CLIENT_ID),
    secret: setting(import.meta.env.VITE_GOOGLE_CLIENT_SECRET),
  };
}

/** Google sign-in needs a client id and the desktop host (its loopback listener is native). */
export function googleConfigured(inHost: boolean = isDesktopHost): boolean {
  return inHost && googleClient().id !== '';
}

export interface GoogleAddresses {
  /** The OAuth 2.0 consent page. */
  consent: string;
  /** The origin of the Drive API. */
  api: string;
}

export function googleAddresses(): GoogleAddresses {
  const origin = setting(testSettings()?.googleOrigin);
  if (origin) return { consent: origin + '/o/oauth2/v2/auth', api: origin };
  return { consent: 'https://accounts.google.com/o/oauth2/v2/auth', api: 'https://www.googleapis.com' };
}

export const DRIVE_APPDATA_SCOPE = 'https://www.googleapis.com/auth/drive.appdata';
/** Asked at sign-in, in this order; the build enables no optional Google service. */
export const SIGN_IN_SCOPES = ['openid', 'email', 'profile', DRIVE_APPDATA_SCOPE];
