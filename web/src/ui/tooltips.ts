// A tooltip has done its job once its control is pressed: it would otherwise
// stay over the menu the press opened. The pressed control's title is put
// aside until the pointer leaves it.

/** Quiets the tooltip of every pressed control inside `root`; answers the remover. */
export function quietTooltipsOnPress(root: Document | HTMLElement = document): () => void {
  const onDown = (e: Event) => {
    const el = e.target instanceof Element ? e.target.closest<HTMLElement>('[title]') : null;
    const title = el?.getAttribute('title');
    if (!el || !title) return;
    el.removeAttribute('title');
    el.addEventListener(
      'pointerleave',
      () => {
        // The view may have given it a new title meanwhile.
        if (!el.hasAttribute('title')) el.setAttribute('title', title);
      },
      { once: true },
    );
  };
  root.addEventListener('pointerdown', onDown, true);
  return () => root.removeEventListener('pointerdown', onDown, true);
}
