// The named colours reach the style sheet as variables (--color-violeta…),
// written from the one table the page keeps.
import { COLORS, DARKER } from '../model/constants';

export function writeColorTable(root: HTMLElement = document.documentElement): void {
  for (const [key, value] of Object.entries(COLORS)) root.style.setProperty('--color-' + key, value);
  for (const [key, value] of Object.entries(DARKER)) root.style.setProperty('--color-' + key + '-dk', value);
}
