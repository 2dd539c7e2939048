// One-line Spanish descriptions of parsed orders.
import { nowDate } from '../lib/clock';
import { addDays, localDate } from '../model/dates';
import type { Command } from './command';

/** A short duration text: "30 s", "25 min", "2 h", "1 h 30 min". */
export function formatMinutes(t: number): string {
  if (t < 1) return `${Math.round(t * 60)} s`;
  if (t >= 60 && t % 60 === 0) return `${t / 60} h`;
  if (t > 60) {
    // Rounded as a whole so that 119.7 reads "2 h", never "1 h 60 min".
    const whole = Math.round(t);
    const hours = Math.floor(whole / 60);
    const minutes = whole % 60;
    return minutes ? `${hours} h ${minutes} min` : `${hours} h`;
  }
  return `${t} min`;
}

function dateSuffix(due: string | null, time: string, now: Date): string {
  if (!due) return '';
  const today = localDate(now);
  const [, month, day] = due.split('-');
  const day_ = due === today ? 'hoy' : due === addDays(today, 1) ? 'mañana' : `${day}/${month}`;
  return ` · ${day_}${time ? ` a las ${time}` : ''}`;
}

export function describeCommand(command: Command, now: Date = nowDate()): string {
  switch (command.kind) {
    case 'task':
      return `Tarea: ${command.title}${dateSuffix(command.due, command.time, now)}`;
    case 'reminder':
      return `Recordatorio: ${command.title}${dateSuffix(command.due, command.time, now)}`;
    case 'note':
      return `Nota: ${command.text}`;
    case 'timer':
      return `Temporizador de ${formatMinutes(command.minutes)}${command.name ? ` · ${command.name}` : ''}`;
    case 'focus':
      return `Enfoque${command.minutes !== null ? ` de ${command.minutes} min` : ''}${command.task ? ` · ${command.task}` : ''}`;
    case 'focusStop':
      return 'Terminar el enfoque';
    case 'quiet':
      if (command.minutes === 0) return 'Terminar No molestar';
      if (command.minutes !== null) return `No molestar por ${formatMinutes(command.minutes)}`;
      return `No molestar hasta las ${command.time}`;
    case 'habit':
      return `Sumar ${command.amount} a «${command.query}»`;
    case 'view':
      return `Abrir ${command.label}`;
    case 'app':
      return `Abrir ${command.name}`;
    case 'organize':
      return 'Ordenar el escritorio';
    case 'search':
      return `Buscar «${command.q}»`;
    case 'email':
      return `Correo para ${command.to}`;
    case 'share':
      return `Compartir${command.what ? ` «${command.what}»` : ''} con ${command.to}`;
    case 'ask':
      return 'Preguntarle a la IA';
    case 'unknown':
      return '';
  }
}
