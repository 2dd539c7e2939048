// An action object from the AI, checked field by field and turned into an order.
// The AI answer is outside input: a field of the wrong type, a date that does
// not exist or a number out of range makes the whole action invalid (null).
import type { Command } from '../assistant/command';
import { cleanText, validId, validTime } from '../model/sanitize';
import { maxMinutes } from '../lang/words';
import { isPlainObject } from '../model/data';

/** Raised inside the checks; caught once at the top. */
class Invalid extends Error {}

type Fields = Record<string, unknown>;

function text(value: unknown, limit: number, { required = false, absent = '' } = {}): string {
  if (value === undefined || value === null) {
    if (required) throw new Invalid();
    return absent;
  }
  if (typeof value !== 'string') throw new Invalid();
  // Trimmed before the cut, so leading spaces never take a place of the limit.
  const out = cleanText(value.trim(), limit).trim();
  if (required && out === '') throw new Invalid();
  return out;
}

/** A "YYYY-MM-DD" that names a day of the calendar. */
export function isRealDate(value: string): boolean {
  const m = /^(\d{4})-(\d{2})-(\d{2})$/.exec(value);
  if (!m) return false;
  const [y, mo, d] = [Number(m[1]), Number(m[2]), Number(m[3])];
  const date = new Date(Date.UTC(y, mo - 1, d));
  return date.getUTCFullYear() === y && date.getUTCMonth() === mo - 1 && date.getUTCDate() === d;
}

function date(value: unknown, { required }: { required: boolean }): string | null {
  if ((value === undefined || value === null) && !required) return null;
  if (typeof value !== 'string' || !isRealDate(value)) throw new Invalid();
  return value;
}

/** "HH:MM" (an hour of one digit is padded), or empty when absent. */
function time(value: unknown): string {
  if (value === undefined || value === null || value === '') return '';
  if (typeof value !== 'string') throw new Invalid();
  const out = validTime(value.length === 4 ? '0' + value : value);
  if (!out) throw new Invalid();
  return out;
}

function number(value: unknown, min: number, max: number): number {
  if (typeof value !== 'number' || !Number.isFinite(value) || value < min || value > max) throw new Invalid();
  return value;
}

const minutes = (value: unknown) => {
  const n = number(value, 0, maxMinutes);
  if (n === 0) throw new Invalid();
  return n;
};

const TITLE = 500;
const BODY = 20_000;
const NAME = 200;

const VIEW = /^(?:today|notes|tasks|calendar|tags|focus|settings)$/;

function view(value: unknown): string {
  const v = text(value, NAME, { required: true });
  if (VIEW.test(v)) return v;
  if (v.startsWith('list:') && validId(v.slice(5))) return v;
  throw new Invalid();
}

const SHARE_TYPES = ['list', 'note', 'item'] as const;
const shareType = (value: unknown) => SHARE_TYPES.find((t) => t === value) ?? null;

const builders: Record<string, (f: Fields) => Command> = {
  task: (f) => {
    const command: Command = { kind: 'task', title: text(f.title, TITLE, { required: true }), due: date(f.due, { required: false }), time: time(f.time) };
    const list = text(f.list, NAME);
    if (list !== '') {
      if (!validId(list)) throw new Invalid();
      command.list = list;
    }
    return command;
  },
  reminder: (f) => ({ kind: 'reminder', title: text(f.title, TITLE, { required: true }), due: date(f.due, { required: true })!, time: time(f.time) }),
  note: (f) => ({ kind: 'note', text: text(f.text, BODY, { required: true }) }),
  timer: (f) => ({ kind: 'timer', minutes: minutes(f.minutes), name: text(f.name, NAME) }),
  focus: (f) => ({ kind: 'focus', minutes: f.minutes === null || f.minutes === undefined ? null : minutes(f.minutes), task: text(f.task, TITLE) }),
  focusStop: () => ({ kind: 'focusStop' }),
  habit: (f) => ({
    kind: 'habit',
    query: text(f.query, TITLE, { required: true }),
    // 0 stands for the habit's own step.
    amount: f.amount === undefined || f.amount === null ? 0 : number(f.amount, 0, 100_000),
  }),
  view: (f) => {
    const v = view(f.view);
    return { kind: 'view', view: v, label: text(f.label, NAME) || v };
  },
  app: (f) => ({ kind: 'app', name: text(f.name, NAME, { required: true }) }),
  organize: () => ({ kind: 'organize' }),
  search: (f) => ({ kind: 'search', q: text(f.q, TITLE) }),
  email: (f) => ({ kind: 'email', to: text(f.to, NAME, { required: true }), about: text(f.about, BODY) }),
  share: (f) => ({
    kind: 'share',
    what: text(f.what, 120),
    type: shareType(f.type),
    to: text(f.to, 60),
    role: f.role === 'view' ? 'view' : 'edit',
  }),
};

/** The order an AI action stands for, or null when it is not one the interpreter may give. */
export function actionCommand(action: unknown): Command | null {
  if (!isPlainObject(action) || typeof action.kind !== 'string' || !Object.hasOwn(builders, action.kind)) return null;
  try {
    return builders[action.kind]!(action);
  } catch (e) {
    if (e instanceof Invalid) return null;
    throw e;
  }
}
