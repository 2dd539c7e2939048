// What the about page and the home know of versions and updates. Until the
// updater reports, the current version is the one this page was built as.
import { isDesktopHost } from '../../../bridge/host';
import { useStore } from '../../../store/createStore';
import { checkForUpdate, showUpdateDialog, updaterStore } from '../../../update';
import { BUILT_VERSION, type VersionInfo } from '../summaries';
import type { UpdateBoxProps } from '../UpdateBox';

export function useVersion(): VersionInfo {
  const { current, next } = useStore(updaterStore, (s) => s);
  return { current: current || BUILT_VERSION, next: next ?? null };
}

/** The update box's state and actions; null outside the desktop host. */
export function useUpdateBox(): UpdateBoxProps | null {
  const { phase, next, progress, error } = useStore(updaterStore, (s) => s);
  if (!isDesktopHost) return null;
  return {
    phase,
    next: next ?? null,
    progress,
    ...(phase === 'unsupported' && error ? { why: error } : {}),
    onCheck: () => void checkForUpdate({ manual: true }),
    onOpenDialog: showUpdateDialog,
  };
}

/** The maker's web site, a build setting. */
export function makerUrl(): string {
  const url = import.meta.env.VITE_MAKER_URL;
  return typeof url === 'string' ? url.trim() : '';
}
