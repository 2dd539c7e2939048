// Sharing in the main window: what its notices offer, and the background sync.
import { sharingConfigured } from './config';
import { registerShareNoticeActions } from './noticeActions';
import { startShareSync } from './sync';

/** Answers the stop function. */
export function startSharing(): () => void {
  if (!sharingConfigured()) return () => {};
  registerShareNoticeActions();
  return startShareSync();
}
