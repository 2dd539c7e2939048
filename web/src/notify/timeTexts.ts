// How notices and quiet hours say when something happened or ends.
import { now as clockNow } from '../lib/clock';
import { addDays, localDate } from '../model/dates';
import type { ShareNews } from '../model/types';

const pad = (n: number) => String(n).padStart(2, '0');

/** HH:MM with two-digit hours. */
function hhmm(d: Date): string {
  return pad(d.getHours()) + ':' + pad(d.getMinutes());
}

/** "Recién", "Hace 5 min", "Hace 2 h", "Hoy, 09:30", "Ayer, 18:05" or "3/12, 10:00". */
export function whenText(t: number, now: number = clockNow()): string {
  const minutes = Math.round((now - t) / 60_000);
  if (minutes < 1) return 'Recién';
  if (minutes < 60) return 'Hace ' + minutes + ' min';
  const at = new Date(t);
  const day = localDate(at);
  const today = localDate(new Date(now));
  if (day === today) return minutes < 360 ? 'Hace ' + Math.round(minutes / 60) + ' h' : 'Hoy, ' + hhmm(at);
  if (day === addDays(today, -1)) return 'Ayer, ' + hhmm(at);
  return at.getDate() + '/' + (at.getMonth() + 1) + ', ' + hhmm(at);
}

/** "la 1:05" or "las 9:00": the hour without padding. */
export function clockText(d: Date): string {
  const h = d.getHours();
  return (h === 1 ? 'la ' : 'las ') + h + ':' + pad(d.getMinutes());
}

/** "hasta las 9:00", "hasta mañana a las 8:00" or "hasta el 3/12 a las 8:00". */
export function untilText(t: number, now: number = clockNow()): string {
  const end = new Date(t);
  const day = localDate(end);
  const today = localDate(new Date(now));
  if (day === today) return 'hasta ' + clockText(end);
  if (day === addDays(today, 1)) return 'hasta mañana a ' + clockText(end);
  return 'hasta el ' + end.getDate() + '/' + (end.getMonth() + 1) + ' a ' + clockText(end);
}

/** "Ana la cambió hace 5 min" or "Ana la agregó el 3/12, 10:00". */
export function newsLine(news: ShareNews, verb = 'cambió', article = 'la', now: number = clockNow()): string {
  const when = whenText(news.at, now).toLowerCase();
  return [news.by, article, news.add ? 'agregó' : verb, /^\d/.test(when) ? 'el ' + when : when].join(' ');
}
