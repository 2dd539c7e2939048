// Which icon and colour a notice gets, from the words of its title (and,
// failing that, its body).

export interface NoticeLook {
  icon: string;
  color: string;
}

const RULES: readonly [RegExp, string, string][] = [
  [/no se pudo|no pude|no entend|no escuch|error|falló|falta|bloquead|sin conexi/i, 'info', 'rojo'],
  [/recordatorio|recordá|avis(o|ame)|alarma/i, 'bell', 'ambar'],
  [/reuni[oó]n/i, 'video', 'azul'],
  [/temporizador|minutos?\b|tiempo/i, 'clock', 'cian'],
  [/enfoque|foco|concentr/i, 'target', 'violeta'],
  [/h[aá]bito|rutina|racha/i, 'repeat', 'verde'],
  [/voz|escuch|micr[oó]fono|habla/i, 'volume', 'cian'],
  [/actualiz|versi[oó]n/i, 'download', 'indigo'],
  [/sincroniz|nube|equipos/i, 'cloud', 'azul'],
  [/escritorio|carpeta|orden/i, 'folder', 'naranja'],
  [/correo|mail|borrador/i, 'inbox', 'azul'],
  [/nota/i, 'fileText', 'ambar'],
  [/tarea|lista|anotad|agregad|guardad|listo|hecho/i, 'squareCheck', 'verde'],
];

function match(text: string): NoticeLook | null {
  for (const [pattern, icon, color] of RULES) if (pattern.test(text)) return { icon, color };
  return null;
}

export function noticeLook(title: string, body = ''): NoticeLook {
  return match(title) ?? match(title + ' ' + body) ?? { icon: 'sparkles', color: 'violeta' };
}
