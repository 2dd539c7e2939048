// Where the sharing service is and the site that invite links name. All
// three are build settings (see README): a build without the service address
// and key has no sharing.
import type { AppState } from '../store/types';

export interface SharingService {
  url: string;
  key: string;
}

const text = (value: unknown): string => (typeof value === 'string' ? value.trim() : '');

/** The service address without trailing slashes or "/rest/v1", and its publishable key. */
export function sharingService(): SharingService {
  const url = text(import.meta.env.VITE_SHARING_URL).replace(/\/+$/, '').replace(/\/rest\/v1$/, '');
  return { url, key: text(import.meta.env.VITE_SHARING_KEY) };
}

export function sharingConfigured(): boolean {
  const { url, key } = sharingService();
  return url !== '' && key !== '';
}

/** Configured, and the user is past the onboarding. */
export function sharingReady(state: Pick<AppState, 'stage'>): boolean {
  return sharingConfigured() && state.stage === 'app';
}

/** The product's secure web address, without a trailing slash. */
export function siteAddress(): string {
  return (text(import.meta.env.VITE_SITE_URL) || 'https://brisel.app').replace(/\/+$/, '');
}
