// Reading "Fideos 8 min" style entries and writing countdowns as a clock.

const MAX_MINUTES = 1440;
const ENTRY = /^(.*?)(\d+(?:[.,]\d+)?)\s*(h|hs|hora|horas|m|min|minuto|minutos)?$/i;

/** A name followed by a number of minutes (or of hours with an hour word); null when unreadable. */
export function parseTimerText(text: string): { name: string; minutes: number } | null {
  const match = ENTRY.exec(text.trim());
  if (!match) return null;
  const [, name = '', number = '', unit = ''] = match;
  const value = Number(number.replace(',', '.'));
  const minutes = unit.toLowerCase().startsWith('h') ? value * 60 : value;
  if (!Number.isFinite(minutes) || minutes <= 0 || minutes > MAX_MINUTES) return null;
  return { name: name.trim(), minutes };
}

/** MM:SS, or H:MM:SS with hours; a part of a second counts as a whole one. */
export function formatClock(ms: number): string {
  const total = Number.isFinite(ms) ? Math.max(0, Math.ceil(ms / 1000)) : 0;
  const h = Math.floor(total / 3600);
  const m = Math.floor((total % 3600) / 60);
  const s = total % 60;
  const two = (n: number) => String(n).padStart(2, '0');
  return (h ? h + ':' : '') + two(m) + ':' + two(s);
}
