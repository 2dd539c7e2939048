// A small W3C WebDriver client: just the calls the end-to-end tests use.

export class WebDriverError extends Error {
  constructor(method, path, status, value) {
    super(`${method} ${path} -> ${status}: ${value?.error ?? ''} ${value?.message ?? JSON.stringify(value)}`);
    this.status = status;
    this.error = value?.error;
  }
}

// No single call waits longer than this; script calls have their own, shorter, timeout.
const REQUEST_TIMEOUT_MS = 120_000;

async function request(base, method, path, body, timeout = REQUEST_TIMEOUT_MS) {
  let response;
  try {
    response = await fetch(base + path, {
      method,
      signal: AbortSignal.timeout(timeout),
      headers: body === undefined ? {} : { 'content-type': 'application/json; charset=utf-8' },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
  } catch (error) {
    // Which call went unanswered, with what it asked.
    const asked = body === undefined ? '' : ' ' + JSON.stringify(body).slice(0, 300);
    throw Object.assign(new Error(`${method} ${path}${asked}: ${error.message}`, { cause: error }), { name: error.name });
  }
  const text = await response.text();
  let parsed;
  try {
    parsed = JSON.parse(text);
  } catch {
    throw new WebDriverError(method, path, response.status, { message: text });
  }
  if (!response.ok || (parsed.value && typeof parsed.value === 'object' && 'error' in parsed.value))
    throw new WebDriverError(method, path, response.status, parsed.value);
  return parsed.value;
}

/** The driver server itself (WebKitWebDriver listening on `base`). */
export class Driver {
  constructor(base) {
    this.base = base;
  }

  status() {
    return request(this.base, 'GET', '/status');
  }

  async newSession(capabilities = {}) {
    const value = await request(this.base, 'POST', '/session', { capabilities: { alwaysMatch: capabilities } });
    return new Session(this.base, value.sessionId, value.capabilities);
  }
}

// The key under which the protocol names an element.
const ELEMENT = 'element-6066-11e4-a52e-4f735466cecf';

/** One automation session; scripts run and elements are found in the window last switched to. */
export class Session {
  constructor(base, id, capabilities) {
    this.base = base;
    this.id = id;
    this.capabilities = capabilities;
    // How long one call may take before it is given up.
    this.timeout = REQUEST_TIMEOUT_MS;
  }

  #call(method, path, body) {
    return request(this.base, method, `/session/${this.id}${path}`, body, this.timeout);
  }

  setTimeouts(timeouts) {
    return this.#call('POST', '/timeouts', timeouts);
  }

  handles() {
    return this.#call('GET', '/window/handles');
  }

  switchTo(handle) {
    return this.#call('POST', '/window', { handle });
  }

  /** Runs `script` as a function body; its return value comes back. */
  execute(script, args = []) {
    return this.#call('POST', '/execute/sync', { script, args });
  }

  /** Runs `script` as a function body whose last argument is the callback that answers. */
  executeAsync(script, args = []) {
    return this.#call('POST', '/execute/async', { script, args });
  }

  /** The first element that a CSS selector, or an XPath beginning with "/", matches; fails when none does. */
  find(selector) {
    const using = selector.startsWith('/') ? 'xpath' : 'css selector';
    return this.#call('POST', '/element', { using, value: selector });
  }

  click(element) {
    return this.#call('POST', `/element/${element[ELEMENT]}/click`, {});
  }

  /** Types `text` into the element as key presses; "\uE007" is Enter. */
  type(element, text) {
    return this.#call('POST', `/element/${element[ELEMENT]}/value`, { text });
  }

  /**
   * Presses the keys of `text` one by one wherever the focus is, as a keyboard
   * would ("\uE007" is Enter), then releases every key.
   */
  async keys(text) {
    const actions = Array.from(text).flatMap((value) => [
      { type: 'keyDown', value },
      { type: 'keyUp', value },
    ]);
    await this.#call('POST', '/actions', { actions: [{ type: 'key', id: 'keyboard', actions }] });
    await this.#call('DELETE', '/actions');
  }

  /** Moves the pointer to (`x`, `y`) of the current window's page, as a mouse would. */
  async pointTo(x, y) {
    const actions = [{ type: 'pointerMove', duration: 0, origin: 'viewport', x, y }];
    await this.#call('POST', '/actions', { actions: [{ type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' }, actions }] });
  }

  /** WebKit's picture of the current window's page, as PNG bytes. */
  async screenshot() {
    return Buffer.from(await this.#call('GET', '/screenshot'), 'base64');
  }

  end() {
    return this.#call('DELETE', '');
  }
}
