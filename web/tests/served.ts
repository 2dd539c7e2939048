// The commands the program serves, from the names file both sides' tests hold
// their code to. A fake host refuses any other command the way the program
// does, so a page calling a name the program lacks fails its test.
import contract from '../src/bridge/contract.json';

const SERVED = new Set<string>(contract.commands);

/** The program's answer to a command it does not serve; null for one it serves. */
export function refusal(command: string): Promise<never> | null {
  return SERVED.has(command) ? null : Promise.reject(`Command ${command} not found`);
}
