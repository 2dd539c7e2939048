// Invite links reach the main window pasted anywhere in the page or, in the
// host, as a link of the program's own scheme; either opens the join dialog.
import { listen, NATIVE_EVENTS } from '../bridge/commands';
import { isDesktopHost } from '../bridge/host';
import { takeDeepLink } from '../bridge/native';
import { parseInviteLink } from '../share/inviteLink';
import { openJoin } from '../share/open';
import { appStore } from '../store/appStore';
import { watch } from '../store/watch';

const MAX_PASTE = 400;
const SHARE_DIALOGS = new Set(['share', 'sharePick', 'join']);

function inRichText(target: EventTarget | null): boolean {
  const el = target instanceof Element ? target : (target as Node | null)?.parentElement;
  return !!el && (el as HTMLElement).closest('[contenteditable]:not([contenteditable="false"])') != null;
}

export function onPaste(e: ClipboardEvent): void {
  const s = appStore.getState();
  if (!s.loaded || s.stage !== 'app') return;
  const modal = s.modal as { type?: string } | null;
  if (modal?.type && SHARE_DIALOGS.has(modal.type)) return;
  if (inRichText(e.target)) return;
  const text = e.clipboardData?.getData('text/plain') ?? '';
  if (!text || text.length > MAX_PASTE || !parseInviteLink(text)) return;
  openJoin(text);
}

/** In the host, the pending deep link is taken at start and after each "deep-link" event. */
export function startDeepLinks(): () => void {
  if (!isDesktopHost) return () => {};
  const take = () => {
    const s = appStore.getState();
    if (!s.loaded || s.stage !== 'app') return;
    takeDeepLink()
      .then((link) => {
        if (typeof link === 'string' && link) openJoin(link);
      })
      .catch(() => {});
  };
  const stop = watch((s) => [s.loaded && s.stage === 'app'] as const, take);
  const off = listen(NATIVE_EVENTS.deepLink, take);
  return () => {
    stop();
    void off.then((f) => f());
  };
}

export function startInviteLinks(): () => void {
  document.addEventListener('paste', onPaste, true);
  const stopDeepLinks = startDeepLinks();
  return () => {
    document.removeEventListener('paste', onPaste, true);
    stopDeepLinks();
  };
}
