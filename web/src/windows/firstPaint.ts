// The main window is asked for only once its page has drawn itself, so the
// user never sees it empty or half drawn. Each wait is bounded: a font that
// never loads or a frame that never comes delays the window by a moment only.
const FONTS_MOST_MS = 1000;
const FRAME_MOST_MS = 100;

function nextFrame(): Promise<void> {
  return new Promise((resolve) => {
    const late = setTimeout(resolve, FRAME_MOST_MS);
    requestAnimationFrame(() => {
      clearTimeout(late);
      resolve();
    });
  });
}

let painted: Promise<void> | null = null;

/** Resolves once the page's first frame is drawn: its fonts loaded, then a frame gone by. */
export function firstPaint(): Promise<void> {
  painted ??= (async () => {
    void document.body.offsetHeight; // lays the page out, which starts its fonts' loads
    await Promise.race([document.fonts?.ready, new Promise((resolve) => setTimeout(resolve, FONTS_MOST_MS))]);
    await nextFrame();
    await nextFrame();
    performance.mark('brisel:painted');
  })();
  return painted;
}
