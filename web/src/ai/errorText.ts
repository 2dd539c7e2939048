// Turning the error texts of the AI services into Spanish sentences for the user.
import { cleanText } from '../model/sanitize';

/** The text of a failed native call, without a leading "Error:". */
export function errorText(error: unknown): string {
  const text = typeof error === 'string' ? error : error instanceof Error ? error.message : String(error);
  return text.replace(/^\s*Error:\s*/, '');
}

// A service may echo the request's credentials in its error body; none of
// them may reach the screen.
const SECRETS: [RegExp, string][] = [
  [/\b(bearer\s+)[^\s"',;]+/gi, '$1…'],
  [/\b((?:x-api-key|x-goog-api-key|api[_-]?key|authorization|access_token|key)["']?\s*[:=]\s*["']?)[^\s"'&,;]+/gi, '$1…'],
  // Also as a service may echo them: JSON-escaped (\/) or percent-encoded.
  [/\b(?:sk-(?:ant-|proj-)?|AIza)(?:[A-Za-z0-9_+=/-]|\\\/|%[0-9A-Fa-f]{2}){4,}/g, '…'],
  // Any other long run of letters and digits looks like a key, not like words or model ids.
  [/\b(?=[A-Za-z0-9_-]*\d)(?=[A-Za-z0-9_-]*[A-Za-z])[A-Za-z0-9_-]{32,}\b/g, '…'],
];

/** `text` without anything that looks like a key or a token. */
export function scrubSecrets(text: string): string {
  return SECRETS.reduce((out, [re, by]) => out.replace(re, by), text);
}

const MESSAGES: Record<string, string> = {
  BAD_KEY: 'La clave no es válida o no tiene permisos. Volvé a conectarla.',
  NO_CREDIT: 'La cuenta no tiene crédito o saldo disponible.',
  RATE_LIMIT: 'Llegó al límite de uso por ahora.',
  OFFLINE: 'Sin conexión con el servicio.',
  NO_KEY: 'Falta conectar la clave.',
  REFUSED: 'La IA no quiso responder ese pedido.',
  EMPTY: 'La IA no devolvió respuesta.',
  TIMEOUT: 'La IA tardó demasiado en responder.',
};

const GONE = /no longer available|is not found|not supported for generateContent/i;
const NO_FREE_QUOTA = /limit: ?0(?![\d.]\d|\d)/;
const HTTP_STATUS = /^HTTP (\d{3})$/;
// A gateway's or proxy's error page: its markup tells the user nothing.
const MARKUP = /^\s*<|<\s*(?:!doctype|html|head|body|title)\b/i;

export function aiErrorText(error: string): string {
  const text = scrubSecrets(errorText(error));
  const cut = text.indexOf(': ');
  const code = cut < 0 ? text : text.slice(0, cut);
  const detail = cut < 0 ? '' : text.slice(cut + 2).trim();
  const short = MARKUP.test(detail) ? '' : cleanText(detail.replace(/\s+/g, ' ').replace(/ ?\* ?/g, ' '), 180);
  if (code === 'RATE_LIMIT' && NO_FREE_QUOTA.test(detail)) {
    const model = /model: ?([^\s,;]+)/.exec(detail)?.[1]?.replace(/\.+$/, '');
    return (
      'Tu cuenta no tiene cuota gratis' +
      (model ? ' para ' + model : ' para ese modelo') +
      '. Elegí otro modelo abajo (por ejemplo uno «flash») o revisá la facturación de la cuenta.'
    );
  }
  if (GONE.test(detail || text)) {
    return 'Ese modelo ya no está disponible. Elegí otro (el más nuevo de la lista) o tocá «Probar».';
  }
  const status = HTTP_STATUS.exec(code)?.[1];
  const message = status ? `El servicio respondió con el error ${status}.` : Object.hasOwn(MESSAGES, code) ? MESSAGES[code] : undefined;
  if (message) return short ? `${message} (${short})` : message;
  return cleanText(text, 220);
}
