/**
 * Escape in an add field empties it and leaves it, and goes no further: the
 * panel's own Escape would close the view around the field. Answers whether
 * the key was Escape.
 */
export function leaveOnEscape(e: KeyboardEvent, clear: () => void): boolean {
  if (e.key !== 'Escape') return false;
  e.stopPropagation();
  clear();
  (e.currentTarget as HTMLElement | null)?.blur();
  return true;
}
