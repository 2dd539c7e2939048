// A stand-in for the desktop shell, installed before any page script runs.
// It answers the commands the page sends, records them in `window.__calls`
// and relays emitted events to every open window of the same origin. A
// command the program does not serve is refused as the program refuses it.
import { readFileSync } from 'node:fs';

// The commands the program serves. The browser gets them as an argument: the
// installer runs there as its own text and cannot import.
const { commands: SERVED } = JSON.parse(readFileSync(new URL('../src/bridge/contract.json', import.meta.url), 'utf8'));

/** Installs the fake shell in `page`; `stored` maps store keys to the values the store answers for them. */
export function addFakeHost(page, stored = null) {
  return page.addInitScript(installFakeHost, { stored, served: SERVED });
}

function installFakeHost({ stored, served }) {
  const serves = new Set(served);
  const values = { ...(stored ?? {}) };
  const calls = [];
  const listeners = new Map();
  const channel = new BroadcastChannel('brisel-fake-host');
  const deliver = (event, payload) => {
    for (const fn of [...(listeners.get(event) ?? [])]) {
      try {
        fn(payload);
      } catch (error) {
        console.error(error);
      }
    }
  };
  channel.onmessage = (e) => deliver(e.data.event, e.data.payload);
  // Whether the screen is composited: set before the page loads by
  // `window.__fakeComposited`, changed later through `window.__hostEvent`.
  let composited = window.__fakeComposited !== false;
  window.__hostEvent = (event, payload) => {
    if (event === 'shell:composited') composited = payload?.composited === true;
    deliver(event, payload);
  };
  // Whether the page listens for `event` yet: a window loads its view's code after the page.
  window.__hostListens = (event) => (listeners.get(event)?.size ?? 0) > 0;
  const answers = {
    'plugin:store|load': () => ({ rid: 1, movedAside: null }),
    'plugin:store|get': (args) =>
      Object.hasOwn(values, args?.key) ? { exists: true, value: values[args.key] } : { exists: false, value: null },
    'plugin:store|set': (args) => {
      values[args.key] = args.value;
      return null;
    },
    list_monitors: () => [{ index: 0, name: 'Pantalla', width: 1600, height: 1000, primary: true }],
    take_deep_link: () => null,
  };
  window.__calls = calls;
  window.__stored = values;
  window.__BRISEL_INTERNALS__ = {
    platform: 'linux',
    get composited() {
      return composited;
    },
    invoke(command, args) {
      calls.push({ command, args: args === undefined ? null : JSON.parse(JSON.stringify(args)) });
      if (!serves.has(command)) return Promise.reject(`Command ${command} not found`);
      if (command === 'plugin:event|emit') {
        const { event, payload } = args ?? {};
        channel.postMessage({ event, payload });
        deliver(event, payload);
        return Promise.resolve(null);
      }
      // A test may add answers of its own in `window.__fakeAnswers`.
      const answer = answers[command] ?? window.__fakeAnswers?.[command];
      return Promise.resolve(answer ? answer(args) : null);
    },
    listen(event, fn) {
      if (!listeners.has(event)) listeners.set(event, new Set());
      listeners.get(event).add(fn);
      return () => listeners.get(event)?.delete(fn);
    },
  };
}
