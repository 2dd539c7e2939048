// The contrast ratio (WCAG) of the colour of the element `text` on the
// background of the element `card` (CSS selectors), the background's own
// translucency left aside. It runs in the page: the browser tests and the
// real program's tests hand it over as source.
export function contrastInPage(text, card) {
  const rgb = (el, prop) => getComputedStyle(el)[prop].match(/[\d.]+/g).slice(0, 3).map(Number);
  const lum = ([r, g, b]) =>
    [r, g, b].map((c) => ((c /= 255) <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4)).reduce((sum, c, i) => sum + c * [0.2126, 0.7152, 0.0722][i], 0);
  const [a, b] = [lum(rgb(document.querySelector(text), 'color')), lum(rgb(document.querySelector(card), 'backgroundColor'))];
  return (Math.max(a, b) + 0.05) / (Math.min(a, b) + 0.05);
}
