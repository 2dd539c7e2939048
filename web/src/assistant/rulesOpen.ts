// Sentence rules that open, find or send things: views, applications, search, sharing, e-mail, questions.
import { normalize, originalWords } from '../lang';
import { B1, type Command, type Rule } from './command';
import { handOn } from './titles';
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

const openRe = /^(?:abri|abrir|abrime|(mostrame|mostra|ver)|anda a|ir a|lleva(?:me)? a)\s+(?:(?:el|la|los|las|mi|mis) )?(\S.*)$/;
const todayRe = /(?:^|\s)(?:de |para )?hoy$/;
const listWordRe = /^lista(?![\p{L}\p{N}])/u;
const listLeadRe = /^lista (?:de la |del |de )?/;
const tagRe = /^(?:(?:(?:todo )?lo (?:de|con) )?#(\S+)|(?:canal|etiqueta) #?(\S+))$/;

/** The lists by folded name, and by that name without a leading "lista de" ("Lista del super" is also "super"). */
function namedLists(lists: readonly { id: string; name: string }[]) {
  return lists
    .map((list) => {
      const name = normalize(list.name);
      return { list, name, core: name.replace(listLeadRe, '') || name };
    })
    .filter((l) => l.name);
}

export const open: Rule = ({ order, typed, lists }) => {
  const m = openRe.exec(order);
  if (!m) return null;
  const words = m[2]!.trim();
  const target = words.replace(listLeadRe, '').trim();
  const row = viewWords.find(([names]) => names.includes(target));
  if (row) return { kind: 'view', view: row[1], label: row[2] };
  const tag = tagRe.exec(target);
  const tagName = tag ? (tag[1] ?? tag[2])! : '';
  if (tagName) return { kind: 'view', view: `tag:${normalize(tagName)}`, label: `#${tagName}` };
  const named = namedLists(lists);
  const exact = named.find((l) => l.name === target || l.name === words || l.core === target);
  if (exact) return { kind: 'view', view: `list:${exact.list.id}`, label: exact.list.name };
  // "mis tareas de hoy", "las tareas pendientes": a view named first, then what narrows it.
  const first = target.split(' ')[0]!;
  const narrowed = first !== target && first.length > 3 ? viewWords.find(([names]) => names.includes(first)) : undefined;
  if (narrowed?.[1] === 'tasks' && todayRe.test(target)) return { kind: 'view', view: 'today', label: 'Hoy' };
  if (narrowed) return { kind: 'view', view: narrowed[1], label: narrowed[2] };
  const list = named.find((l) => [l.name, l.core].some((name) => name.startsWith(target) || target.startsWith(name)));
  if (list) return { kind: 'view', view: `list:${list.list.id}`, label: list.list.name };
  // A list the user does not have is not an application to launch.
  if (listWordRe.test(words)) return handOn;
  // Things are shown, applications opened: "mostrame que tengo hoy" is not an app.
  if (m[1]) return todayRe.test(target) ? { kind: 'view', view: 'today', label: 'Hoy' } : null;
  if (target === 'escritorio' || target === 'carpeta') return null;
  return { kind: 'app', name: originalWords(typed, words) };
};

const organizeRe = /^(?:orden[ae]|organiza|limpia|acomoda)(?:me)? (?:el |mi )?escritorio/;

export const organize: Rule = ({ order }) => (organizeRe.test(order) ? { kind: 'organize' } : null);

const searchRe = /^(?:(?:busca|encontra|googlea)(?:me)?|donde (?:esta|anote))\s+(\S.*)$/;
// Where to look is not what to look for: "busca en google el clima", "busca recetas en internet".
const engine = '(?:en |por )(?:internet|google|la web|la red|el navegador)';
const engineRe = lazyPattern(`^${engine}(?:\\s+|$)|\\s+${engine}$`, 'g');

export const search: Rule = ({ order, typed }) => {
  const m = searchRe.exec(order);
  const q = m?.[1]!.replace(engineRe(), '').trim();
  return q ? { kind: 'search', q: originalWords(typed, q) } : null;
};

const shareRe = /^(?:comparti|compartir|compartile|comparte|compartime|compartirle) (\S.*)$/;
const readOnlyRe = lazyPattern(
  ',?\\s(?:(?:para que |de |en modo )?(?:solo|solamente) (?:para |pueda |puede |lo pueda )?(?:ver|mirar|leer|lectura)|' +
    '(?:en modo|de|con permiso de) lectura|' +
    '(?:para )?que (?:solo|solamente) (?:la |lo |las |los )?(?:pueda |puede |puedan )?(?:ver|mirar|leer|vea|vean|lea|lean|mire|miren)|' +
    '(?:solo|solamente) para que (?:la |lo |las |los )?(?:pueda ver|pueda leer|vea|vean|lea|lean|mire|miren)|' +
    '(?:para )?que (?:la |lo |las |los )?(?:pueda |puedan )?(?:ver|mirar|leer|vea|vean|lea|lean|mire|miren) (?:nomas|nada mas|solamente)|' +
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
  const readOnly = readOnlyRe().exec(rest);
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
    '(?:(?:mail|correo|email|mensaje|respuesta)\\s*)?(?:(al)|a|para)\\s+((?:(?:la|el|los|las|mi|mis|tu|su) (?=\\S))?\\S+)\\s*' +
    `(?:(?:(?:diciendole|diciendo)(?: que)?|que|sobre|para)${B1}\\s*)?(.*)$`,
  'u',
);

export const email: Rule = ({ order, typed }) => {
  const m = emailRe().exec(order);
  if (!m) return null;
  const about = m[3]!.trim();
  // "al plomero" is written to "el plomero": the article stays with the role it names.
  const to = m[1] ? `el ${m[2]!}` : m[2]!;
  return { kind: 'email', to, about: about ? originalWords(typed, about) : '' };
};

const askRe = lazyPattern(
  `^(?:que|como|cuanto|cuando|donde|quien|cual|por que|explicame|resumi|ayudame|podes|puedes|decime)${B1}`,
  'u',
);

/** Questions that begin with a question word; one ending in "?" is caught by the parser itself. */
export const ask: Rule = ({ order, typed }): Command | null => (askRe().test(order) ? { kind: 'ask', text: typed } : null);
