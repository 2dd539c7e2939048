// Installs a fake of the desktop shell before the page's modules load (import
// this first). Each test scripts the native commands it needs; any other
// command fails the way this build's unfinished native tools do.
export interface Call {
  command: string;
  args: Record<string, any>;
}

export const calls: Call[] = [];
export const answers = new Map<string, (args: Record<string, any>) => unknown>();

Object.defineProperty(window, '__BRISEL_INTERNALS__', {
  configurable: true,
  value: {
    platform: 'linux',
    invoke(command: string, args: Record<string, any> = {}) {
      calls.push({ command, args });
      const answer = answers.get(command);
      if (!answer) return Promise.reject(`${command}: todavía no está disponible`);
      try {
        return Promise.resolve(answer(args));
      } catch (error) {
        return Promise.reject(error);
      }
    },
    listen: () => () => {},
  },
});

export function resetHost(): void {
  calls.length = 0;
  answers.clear();
}

export const commandsCalled = () => calls.map((c) => c.command);
