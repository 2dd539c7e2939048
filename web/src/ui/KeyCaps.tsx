import { shortcutParts } from './shortcutText';

export function KeyCaps({ shortcut }: { shortcut: string }) {
  return (
    <span class="keycaps">
      {shortcutParts(shortcut).map((part, i) => (
        <kbd key={i}>{part}</kbd>
      ))}
    </span>
  );
}
