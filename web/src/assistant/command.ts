/** A list the user can name in an order. */
export interface ListRef {
  id: string;
  name: string;
}

export type Command =
  | { kind: 'task'; title: string; due: string | null; time: string; list?: string }
  | { kind: 'reminder'; title: string; due: string; time: string }
  | { kind: 'note'; text: string }
  | { kind: 'timer'; minutes: number; name: string }
  | { kind: 'focus'; minutes: number | null; task: string }
  | { kind: 'focusStop' }
  | { kind: 'quiet'; minutes: number | null; due: string | null; time: string }
  | { kind: 'habit'; query: string; amount: number }
  | { kind: 'view'; view: string; label: string }
  | { kind: 'app'; name: string }
  | { kind: 'organize' }
  | { kind: 'search'; q: string }
  | { kind: 'share'; what: string; type: 'list' | 'note' | 'item' | null; to: string; role: 'edit' | 'view' }
  | { kind: 'email'; to: string; about: string }
  | { kind: 'ask'; text: string }
  | { kind: 'unknown'; text: string };

/** What every sentence rule sees. */
export interface RuleInput {
  /** The sentence as typed, trimmed. */
  typed: string;
  /** The folded order text, wake words removed. */
  order: string;
  lists: readonly ListRef[];
  now: Date;
}

export type Rule = (input: RuleInput) => Command | null;

/** Word end over folded text. */
export { B1 } from '../lang/words';
