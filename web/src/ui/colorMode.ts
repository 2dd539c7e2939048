// The page's colour mode and glass tone, written on the root element for the
// style sheet, and whether the main window shows dark colours now (which the
// other windows it drives are told).
import { colorTone } from './colorTone';

const TONE = /^\d{1,3}, \d{1,3}, \d{1,3}$/;

/** The glass tone the page is drawn with now (three numbers, "r, g, b"). */
export function pageTone(root: HTMLElement = document.documentElement): string {
  return root.style.getPropertyValue('--g-tone').trim();
}

/**
 * Writes the colour mode and the glass tone that goes with it: `tone` when it
 * is a valid tone (the panel's own), else the mode's middle tone. The mode
 * and the tone always change together, so a card never keeps the other
 * mode's background under this mode's text.
 */
export function setColorMode(dark: boolean, root: HTMLElement = document.documentElement, tone = ''): void {
  root.dataset.mode = dark ? 'dark' : 'light';
  root.style.setProperty('--g-tone', TONE.test(tone) ? tone : colorTone(dark));
}

let pageDark = false;

/** Whether the page shows dark colours now, as its look was last applied. */
export function isPageDark(): boolean {
  return pageDark;
}

export function notePageDark(dark: boolean): void {
  pageDark = dark;
}
