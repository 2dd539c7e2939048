// Linked cloud files: a pasted address becomes a file link with its provider,
// kind and name.
import { PROVIDERS } from '../../model/constants';
import type { FileKind, FileLink, FileProvider } from '../../model/types';

const WEB_SCHEME = /^https?:\/\//i;

const PROVIDER_DOMAINS: readonly (readonly [string, FileProvider])[] = [
  ['google.com', 'gdrive'],
  ['onedrive.live.com', 'onedrive'],
  ['1drv.ms', 'onedrive'],
  ['sharepoint.com', 'onedrive'],
  ['dropbox.com', 'dropbox'],
];

function hostOf(url: string): string | null {
  try {
    return new URL(url).hostname.toLowerCase();
  } catch {
    return null;
  }
}

const inDomain = (host: string, domain: string) => host === domain || host.endsWith('.' + domain);

function providerOf(url: string): FileProvider {
  const host = hostOf(url);
  if (!host) return 'icloud';
  return PROVIDER_DOMAINS.find(([domain]) => inDomain(host, domain))?.[1] ?? 'icloud';
}

function kindOf(name: string, url: string): FileKind {
  const text = `${name} ${url}`.toLowerCase();
  if (/\.(png|jpe?g|gif|webp|heic|svg)\b/.test(text)) return 'image';
  if (/\.(xlsx?|csv|ods)\b/.test(text) || text.includes('spreadsheets')) return 'sheet';
  if (/\.(docx?|txt|md|pptx?)\b/.test(text) || text.includes('document')) return 'fileText';
  return 'file';
}

function decode(part: string): string {
  try {
    return decodeURIComponent(part);
  } catch {
    return part;
  }
}

/** The last non-empty path part before any query (the host for an address without a path). */
function nameFromAddress(url: string): string {
  const last = url.split('?')[0]!.split('/').filter(Boolean).pop() ?? '';
  return decode(last).trim();
}

/** The link for a pasted address and an optional name; null for a blank address. */
export function makeFileLink(address: string, name = ''): FileLink | null {
  const trimmed = address.trim();
  if (!trimmed) return null;
  const url = WEB_SCHEME.test(trimmed) ? trimmed : 'https://' + trimmed;
  const label = name.trim() || nameFromAddress(url) || 'Archivo';
  return { provider: providerOf(url), name: label, kind: kindOf(label, url), url };
}

/** The provider's name; "Enlace" for an "icloud" link that is not on iCloud's web domain. */
export function providerLabel(link: FileLink): string {
  if (link.provider === 'icloud') {
    const host = hostOf(link.url);
    if (!host || !inDomain(host, 'icloud.com')) return 'Enlace';
  }
  return PROVIDERS[link.provider] ?? 'Enlace';
}

