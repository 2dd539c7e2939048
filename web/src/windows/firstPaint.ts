// The main window is asked for only once its page is ready to draw its first
// frame whole: the view for the loaded state rendered, laid out, and its fonts
// loaded, so the first frame the user sees is never half drawn. (Where it can,
// the shell has already mapped the window behind a veil, so WebKit draws the page
// unseen; it lifts the veil once the page has drawn a frame after asking.)
// A font that never loads delays the window by a moment only.
const FONTS_MOST_MS = 1000;

let ready: Promise<void> | null = null;

/** Resolves once the page is ready to draw its first frame. */
export function firstPaint(): Promise<void> {
  ready ??= (async () => {
    await new Promise((resolve) => setTimeout(resolve, 0)); // the view renders the state just loaded first
    void document.body.offsetHeight; // lays the page out, which starts its fonts' loads
    await Promise.race([document.fonts?.ready, new Promise((resolve) => setTimeout(resolve, FONTS_MOST_MS))]);
    performance.mark('brisel:ready');
  })();
  return ready;
}
