// The one or two letters that stand for a name where there is no picture.
export function initials(name: string | undefined | null): string {
  const words = (name || 'Brisel').trim().split(/\s+/).filter(Boolean);
  return words
    .slice(0, 2)
    .map((w) => Array.from(w)[0]!.toUpperCase())
    .join('');
}
