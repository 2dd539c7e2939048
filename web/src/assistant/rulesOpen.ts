// Sentence rules that open, find or send things: views, applications, search, sharing, e-mail, questions.
import { normalize, originalWords } from '../lang';
import { B1, type Command, type Rule } from './command';
import { lazyPattern } from '../lang/lazyPattern';

const viewWords: [string[], string, string][] = [
  [['hoy', 'dia', 'resumen'], 'today', 'Hoy'],
  [['nota', 'notas'], 'notes', 'Notas'],
  [['tareas', 'todas las tareas', 'pendientes'], 'tasks', 'Todas las tareas'],
  [['calendario', 'agenda'], 'calendar', 'Calendario'],
  [['canales', 'etiquetas'], 'tags', 'Canales'],
  [['enfoque', 'foco', 'temporizador', 'temporizadores'], 'focus', 'Enfoque'],
  [['ajustes', 'configuracion', 'preferencias'], 'settings', 'Ajustes'],
];

const openRe = /^(?:abri|abrir|abrime|mostrame|mostra|ver|anda a|ir a|lleva(?:me)? a)\s+(?:(?:el|la|los|las|mi|mis) )?(\S.*)$/;
const tagRe = /^(?:(?:(?:todo )?lo (?:de|con) )?#(\S+)|(?:canal|etiqueta) #?(\S+))$/;

export const open: Rule = ({ order, typed, lists }) => {
  const m = openRe.exec(order);
  if (!m) return null;
  const words = m[1]!.trim();
  const target = words.replace(/^lista (?:de )?/, '').trim();
  const row = viewWords.find(([names]) => names.includes(target));
  if (row) return { kind: 'view', view: row[1], label: row[2] };
  const tag = tagRe.exec(target);
  const tagName = tag ? (tag[1] ?? tag[2])! : '';
  if (tagName) return { kind: 'view', view: `tag:${normalize(tagName)}`, label: `#${tagName}` };
  const named = lists.map((l) => ({ list: l, name: normalize(l.name) })).filter((l) => l.name);
  const list =
    named.find((l) => l.name === target) ??
    named.find((l) => l.name.startsWith(target) || target.startsWith(l.name));
  if (list) return { kind: 'view', view: `list:${list.list.id}`, label: list.list.name };
  if (target === 'escritorio' || target === 'carpeta') return null;
  return { kind: 'app', name: originalWords(typed, words) };
};

const organizeRe = /^(?:orden[ae]|organiza|limpia|acomoda)(?:me)? (?:el |mi )?escritorio/;

export const organize: Rule = ({ order }) => (organizeRe.test(order) ? { kind: 'organize' } : null);

const searchRe = /^(?:(?:busca|encontra)(?:me)?|donde (?:esta|anote))\s+(\S.*)$/;

export const search: Rule = ({ order, typed }) => {
  const m = searchRe.exec(order);
  return m ? { kind: 'search', q: originalWords(typed, m[1]!.trim()) } : null;
};

const shareRe = /^(?:comparti|compartir|compartile|comparte|compartime|compartirle) (\S.*)$/;
const readOnlyRe = new RegExp(
  ',?\\s(?:(?:para que )?solo (?:para |pueda |puede |lo pueda )?(?:ver|mirar|leer|lectura)|' +
    'que solo (?:la |lo )?(?:pueda |puede )?(?:ver|mirar|leer)|' +
    'sin (?:que (?:la |lo )?(?:pueda |puede )?)?editar(?:la|lo)?)$',
);
const mayEditRe = /,?\s(?:y )?(?:para que |que )?(?:la |lo )?pueda editar(?:la|lo)?$/;
const directRe = /^(?:a|con) (\S+) ((?:la |el |mi |mis |las |los |algo|una |un |esta|este|esto|lo ).*)$/;
const kindRe = /^(?:(?:la|el|mi|mis) )?(lista|nota|tarea)(?: (?:del |de |que dice |llamada )?|$)/;
const kinds = { lista: 'list', nota: 'note', tarea: 'item' } as const;
const vague = ['algo', 'una cosa', 'esto', 'esta', 'este', 'eso', '1 cosa'];

/** Object and recipient of a share, split at the last " con " or " a ". */
function splitRecipient(rest: string): [string, string] | null {
  const direct = directRe.exec(rest);
  if (direct) return [direct[2]!, direct[1]!];
  for (const word of [' con ', ' a ']) {
    const at = rest.lastIndexOf(word);
    if (at > 0) return [rest.slice(0, at), rest.slice(at + word.length)];
  }
  return null;
}

export const share: Rule = ({ order, typed }) => {
  const m = shareRe.exec(order);
  if (!m) return null;
  let rest = m[1]!;
  let role: 'edit' | 'view' = 'edit';
  const readOnly = readOnlyRe.exec(rest);
  if (readOnly) {
    rest = rest.slice(0, readOnly.index);
    role = 'view';
  } else {
    const mayEdit = mayEditRe.exec(rest);
    if (mayEdit) rest = rest.slice(0, mayEdit.index);
  }
  const split = splitRecipient(rest.trim());
  if (!split) return null;
  let [object, to] = split.map((s) => s.trim()) as [string, string];
  if (!to) return null;
  const kind = kindRe.exec(object);
  const type = kind ? kinds[kind[1] as keyof typeof kinds] : null;
  if (kind) object = object.slice(kind[0].length);
  object = object.replace(/^(?:la |el |lo de |lo |las |los )/, '').trim();
  if (vague.includes(object)) object = '';
  return { kind: 'share', what: object ? originalWords(typed, object) : '', type, to: originalWords(typed, to), role };
};

const emailRe = lazyPattern(
  '^(?:escribi|redacta|manda|envia|responde|contesta)(?:le)?\\s+(?:un |una )?' +
    '(?:(?:mail|correo|email|mensaje|respuesta)\\s*)?(?:a|para)\\s+(\\S+)\\s*' +
    `(?:(?:diciendole|diciendo|que|sobre|para)${B1}\\s*)?(.*)$`,
  'u',
);

export const email: Rule = ({ order, typed }) => {
  const m = emailRe().exec(order);
  if (!m) return null;
  const about = m[2]!.trim();
  return { kind: 'email', to: m[1]!, about: about ? originalWords(typed, about) : '' };
};

const askRe = lazyPattern(
  `^(?:que|como|cuanto|cuando|donde|quien|cual|por que|explicame|resumi|ayudame|podes|puedes|decime)${B1}`,
  'u',
);

/** Questions that begin with a question word; one ending in "?" is caught by the parser itself. */
export const ask: Rule = ({ order, typed }): Command | null => (askRe().test(order) ? { kind: 'ask', text: typed } : null);
