// What the about page and the home know of versions and updates. Until the
// updater reports, the current version is the one this page was built as.
import { isDesktopHost } from '../../../bridge/host';
import { BUILT_VERSION, type VersionInfo } from '../summaries';
import type { UpdateBoxProps } from '../UpdateBox';

export function useVersion(): VersionInfo {
  return { current: BUILT_VERSION, next: null };
}

/** The update box's state and actions; null outside the desktop host. */
export function useUpdateBox(): UpdateBoxProps | null {
  if (!isDesktopHost) return null;
  return { phase: 'idle', next: null, progress: 0, onCheck: () => {}, onOpenDialog: () => {} };
}

/** The maker's web site, a build setting. */
export function makerUrl(): string {
  const url = import.meta.env.VITE_MAKER_URL;
  return typeof url === 'string' ? url.trim() : '';
}
