// Shortcuts are stored as key names joined by "+" ("Ctrl+Alt+N").
import { isMac } from '../bridge/host';

const MAC_SIGNS: Record<string, string> = { Ctrl: '⌘', Alt: '⌥', Shift: '⇧' };

/** The parts of a shortcut as shown to the user. */
export function shortcutParts(text: string, mac = isMac): string[] {
  if (!text) return [];
  const parts = text.split('+');
  return mac ? parts.map((p) => MAC_SIGNS[p] ?? p) : parts;
}

export function shortcutDisplay(text: string, mac = isMac): string {
  return shortcutParts(text, mac).join(mac ? '' : ' + ');
}

export interface KeyLike {
  key: string;
  code: string;
  ctrlKey: boolean;
  metaKey: boolean;
  altKey: boolean;
  shiftKey: boolean;
}

const MODIFIERS = new Set(['Control', 'Meta', 'Alt', 'Shift', 'AltGraph', 'OS']);

/** The combination a key press makes, or null for a modifier alone. */
export function keyCombo(e: KeyLike): string | null {
  if (MODIFIERS.has(e.key)) return null;
  const parts: string[] = [];
  if (e.ctrlKey || e.metaKey) parts.push('Ctrl');
  if (e.altKey) parts.push('Alt');
  if (e.shiftKey) parts.push('Shift');
  let key: string;
  if (/^Key./.test(e.code)) key = e.code.slice(3);
  else if (/^Digit./.test(e.code)) key = e.code.slice(5);
  else if (e.code === 'Backslash') key = '\\';
  else if ([...e.key].length === 1) key = e.key.toUpperCase();
  else key = e.key;
  parts.push(key);
  return parts.join('+');
}
