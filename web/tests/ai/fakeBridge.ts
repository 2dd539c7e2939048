// A scriptable stand-in for the host's door: tests tell it how each native call
// answers. A command the program does not serve fails as the program refuses it.
import { vi } from 'vitest';
import { refusal } from '../served';

export const isDesktopHost = true;

export interface Call {
  command: string;
  args: Record<string, any>;
}

type Script = (call: Call) => unknown;

let script: Script = () => Promise.reject('sin guion');
export const calls: Call[] = [];

export function answerWith(next: Script): void {
  script = next;
  calls.length = 0;
}

export const invoke = vi.fn(async (command: string, args: Record<string, any> = {}) => {
  const call = { command, args };
  calls.push(call);
  return refusal(command) ?? script(call);
});

/** Settles after `ms` of (fake) time: resolves with a text, rejects with an error text. */
export function after(ms: number, outcome: { ok: string } | { fail: string }): Promise<string> {
  return new Promise((resolve, reject) =>
    setTimeout(() => ('ok' in outcome ? resolve(outcome.ok) : reject(outcome.fail)), ms),
  );
}
