import { nowDate } from '../lib/clock';

export const MONTH_ABBR: readonly string[] = ['ene', 'feb', 'mar', 'abr', 'may', 'jun', 'jul', 'ago', 'sep', 'oct', 'nov', 'dic'];

/** "brisel-5-mar-2026.json" for the day `date`. */
export function backupFileName(date: Date = nowDate()): string {
  return 'brisel-' + date.getDate() + '-' + MONTH_ABBR[date.getMonth()] + '-' + date.getFullYear() + '.json';
}

/** The export name with "md" in place of the final "json". */
export function markdownFileName(date: Date = nowDate()): string {
  return backupFileName(date).replace(/json$/, 'md');
}
