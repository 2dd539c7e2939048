// Runs before any page script in every window: the page's only door to the shell.
(() => {
  'use strict';
  const handler = window.webkit.messageHandlers.brisel;
  const listeners = new Map();
  // Whether a compositing manager draws the translucent windows; the shell
  // writes the value of the moment in place of the marker.
  let composited = /*composited*/ true;
  const toBase64 = (bytes) => {
    let binary = '';
    for (let i = 0; i < bytes.length; i += 0x8000) binary += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(binary);
  };
  const internals = {
    platform: 'linux',
    // Service addresses and client of a test build's run under automation; null otherwise.
    testSettings: /*test-settings*/ null,
    get composited() {
      return composited;
    },
    invoke(command, args) {
      let message;
      if (args instanceof ArrayBuffer || ArrayBuffer.isView(args)) {
        const bytes = args instanceof ArrayBuffer ? new Uint8Array(args) : new Uint8Array(args.buffer, args.byteOffset, args.byteLength);
        message = { command: String(command), bytes: toBase64(bytes) };
      } else {
        message = { command: String(command), args: args ?? {} };
      }
      return handler.postMessage(message).then((reply) => {
        if (reply instanceof ArrayBuffer) return new Uint8Array(reply);
        const answer = JSON.parse(reply);
        if ('err' in answer) throw answer.err;
        return answer.ok;
      });
    },
    listen(event, fn) {
      let set = listeners.get(event);
      if (!set) listeners.set(event, (set = new Set()));
      const entry = { fn };
      set.add(entry);
      return () => set.delete(entry);
    },
    dispatch(event, json) {
      const payload = JSON.parse(json);
      if (event === 'shell:composited') composited = payload?.composited === true;
      const set = listeners.get(event);
      if (!set) return;
      for (const entry of [...set]) {
        try {
          entry.fn(payload);
        } catch (e) {
          console.error(e);
        }
      }
    },
  };
  Object.defineProperty(window, '__BRISEL_INTERNALS__', { value: Object.freeze(internals) });
})();
