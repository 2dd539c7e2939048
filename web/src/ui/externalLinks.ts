// Links in the user's content (items, notes) open in the system's handler
// through the bridge, never by navigating the page: the page is the app.
import { openExternal } from '../bridge/native';

/** Opens the address with the system's handler (web, mail and telephone links only). */
export function openLink(url: string): void {
  void openExternal(url).catch(() => {});
}

/**
 * Turns every click on a link element inside `root` into `openLink`: the
 * page itself never follows a link. Answers the remover.
 */
export function guardLinks(root: Document | HTMLElement = document): () => void {
  const onClick = (e: Event) => {
    const target = e.target instanceof Element ? e.target : null;
    const a = target?.closest('a[href]');
    if (!a) return;
    e.preventDefault();
    openLink(a.getAttribute('href') ?? '');
  };
  root.addEventListener('click', onClick);
  root.addEventListener('auxclick', onClick);
  return () => {
    root.removeEventListener('click', onClick);
    root.removeEventListener('auxclick', onClick);
  };
}
