// The local command parser: one Spanish sentence to one order, without any network service.
import { nowDate } from '../lib/clock';
import { normalize, wordsToNumbers } from '../lang';
import type { Command, ListRef, Rule } from './command';
import { fixMisheard, wakePrefix } from './prepare';
import { habit, note, task } from './rulesItems';
import { ask, email, open, organize, search, share } from './rulesOpen';
import { focus, focusStop, quietEnd, quietStart, reminder, timer } from './rulesTime';

export type { Command } from './command';
export { describeCommand, formatMinutes } from './describe';
export { fixMisheard, wakePrefix } from './prepare';

/** Orders are short; a pasted text longer than this is read only up to here. */
const maxParsedLength = 2000;

const rules: Rule[] = [
  quietEnd, quietStart, focusStop, focus, timer, reminder, note, habit, open, organize, search, share, email, task, ask,
];

export function parseCommand(
  text: string,
  { lists = [], now = nowDate() }: { lists?: readonly ListRef[]; now?: Date | number } = {},
): Command {
  const whole = text.trim();
  const typed = whole.slice(0, maxParsedLength).trim();
  const folded = wordsToNumbers(normalize(typed));
  const order = fixMisheard(wakePrefix(folded).replace(/\s+por favor$/, '').trim());
  if (order) {
    const input = { typed, order, lists, now: typeof now === 'number' ? new Date(now) : now };
    for (const rule of rules) {
      const command = rule(input);
      if (command) return command.kind === 'ask' ? { kind: 'ask', text: whole } : command;
    }
    if (whole.endsWith('?')) return { kind: 'ask', text: whole };
  }
  return { kind: 'unknown', text: whole };
}
