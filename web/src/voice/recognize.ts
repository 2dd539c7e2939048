// Recognition with the offline recogniser: a free pass and a pass limited to
// the words of the assistant's orders, the applications and the lists.
import { parseCommand } from '../assistant/parser';
import type { Command } from '../assistant/command';
import { listApps } from '../bridge/apps';
import { voskRecognize } from '../bridge/voice';
import { appStore } from '../store/appStore';
import { activeLists } from '../store/selectors';

export const voskVocabulary: readonly string[] = [
  'abrí', 'abri', 'abrir', 'abre', 'abrime', 'ábreme', 'mostrame', 'mostrá', 'mostra', 'andá', 'anda', 'ir', 'a',
  'ver', 'lleva', 'llevame', 'poné', 'pone', 'poneme', 'ponme', 'temporizador', 'timer', 'alarma', 'avisame',
  'despertame', 'recordame', 'en', 'dentro', 'de', 'por', 'minuto', 'minutos', 'segundo', 'segundos', 'hora',
  'horas', 'media', 'cuarto', 'y', 'menos', 'enfocate', 'enfocarme', 'concentrate', 'modo', 'enfoque', 'foco',
  'terminá', 'termina', 'pará', 'para', 'frená', 'frena', 'cancelá', 'cancela', 'detené', 'detene', 'ordená',
  'ordena', 'ordename', 'organizá', 'organiza', 'limpiá', 'limpia', 'acomodá', 'acomoda', 'el', 'escritorio',
  'carpeta', 'buscá', 'busca', 'buscame', 'hoy', 'día', 'dia', 'resumen', 'notas', 'nota', 'tareas', 'tarea',
  'pendientes', 'temporizadores', 'ajustes', 'configuración', 'configuracion', 'la', 'las', 'el', 'los', 'de',
  'del', 'un', 'una', 'al', 'con', 'mi', 'mis', 'me', 'te', 'uno', 'una', 'dos', 'tres', 'cuatro', 'cinco', 'seis',
  'siete', 'ocho', 'nueve', 'diez', 'once', 'doce', 'trece', 'catorce', 'quince', 'dieciséis', 'dieciseis',
  'diecisiete', 'dieciocho', 'diecinueve', 'veinte', 'veinticinco', 'treinta', 'cuarenta', 'cuarenta', 'cincuenta',
  'sesenta', 'noventa', 'cien',
];

/** Orders whose words the grammar knows well enough to be taken as heard. */
export const grammarOrderKinds: readonly Command['kind'][] = ['app', 'view', 'timer', 'focus', 'focusStop', 'organize'];

let appWordsRequest: Promise<string[]> | null = null;

/** The words of the installed applications' names; asked once while the page is open. */
export function appWords(): Promise<string[]> {
  appWordsRequest ??= listApps()
    .then((apps) =>
      (Array.isArray(apps) ? apps : []).flatMap((app) =>
        String(app?.name ?? '')
          .toLowerCase()
          .split(/[^a-z0-9áéíóúñü]+/)
          .filter((w) => w.length >= 2),
      ),
    )
    .catch(() => []);
  return appWordsRequest;
}

function listRefs() {
  return activeLists(appStore.getState().data).map(({ id, name }) => ({ id, name }));
}

export async function grammar(): Promise<string> {
  const listWords = listRefs().flatMap((l) => l.name.toLowerCase().split(/\s+/).filter(Boolean));
  const words = [...voskVocabulary, ...(await appWords()), ...listWords, '[unk]'];
  return JSON.stringify([...new Set(words)]);
}

function orderKind(text: string): Command['kind'] | null {
  if (!text.trim()) return null;
  const kind = parseCommand(text, { lists: listRefs() }).kind;
  return kind === 'unknown' || kind === 'ask' ? null : kind;
}

export interface LocalResult {
  text: string;
  isOrder: boolean;
}

export async function recognizeLocally(wav: Uint8Array): Promise<LocalResult> {
  const heard = await voskRecognize(wav, await grammar());
  const orders = String(heard?.orders ?? '').trim();
  const free = String(heard?.free ?? '');
  const kind = orderKind(orders);
  if (orders && !orders.includes('[unk]') && kind && grammarOrderKinds.includes(kind)) return { text: orders, isOrder: true };
  return { text: free, isOrder: orderKind(free) !== null };
}
