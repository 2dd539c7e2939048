// The Google OAuth client the page is built with. Both values are build
// settings (see docs/google-cloud.md), never constants of the code: a build
// without them has no Google sign-in and offers local use only.
import { isDesktopHost } from '../bridge/host';

export interface GoogleClient {
  id: string;
  secret: string;
}

const setting = (value: unknown): string => (typeof value === 'string' ? value.trim() : '');

export function googleClient(): GoogleClient {
  return {
    id: setting(import.meta.env.VITE_GOOGLE_CLIENT_ID),
    secret: setting(import.meta.env.VITE_GOOGLE_CLIENT_SECRET),
  };
}

/** Google sign-in needs a client id and the desktop host (its loopback listener is native). */
export function googleConfigured(inHost: boolean = isDesktopHost): boolean {
  return inHost && googleClient().id !== '';
}
