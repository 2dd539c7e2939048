// One running program: its five pages, their calls into the shell, events
// from the shell, and what the app scheme serves.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { App, LABELS, waitFor } from './harness.mjs';

// The application icon, the mascot's body and the maker's logo for light and dark.
const PICTURES = ['/brisel-icon.png', '/brisel-cuerpo.png', '/corvanta-light.png', '/corvanta-dark.png'];

describe('five windows on one page', () => {
  let app;
  before(async () => {
    app = await App.launch();
  });
  after(async () => {
    await app?.stop();
  });

  test('the five windows exist, each page knows its view, and the secondary ones start hidden', async () => {
    // The main window's page lays out and shows the panel itself once loaded.
    assert.deepEqual(Object.keys(app.handles).sort(), [...LABELS].sort());
    for (const label of LABELS) {
      assert.equal(await app.execute(label, "return document.documentElement.dataset.window;"), label);
      if (label !== 'main') assert.equal(await app.mapState(label), 'IsUnMapped', `${label} is mapped`);
    }
  });

  test('a hidden window keeps its timers running', async () => {
    // Throttled, a hidden page gets about one tick a second; the main window
    // runs its reminders and ticker while hidden, so every window must get them all.
    const result = await app.executeAsync(
      'quick',
      `const done = arguments[0];
       let ticks = 0;
       const timer = setInterval(() => ticks++, 100);
       setTimeout(() => { clearInterval(timer); done({ ticks, visibility: document.visibilityState }); }, 3000);`,
    );
    assert.equal(result.visibility, 'hidden');
    assert.ok(result.ticks >= 12, `only ${result.ticks} of about 30 ticks ran`);
  });

  test('every window gets an answer from a native command', async () => {
    for (const label of LABELS) {
      assert.deepEqual(await app.invoke(label, 'take_deep_link'), { ok: null }, label);
    }
  });

  test('an unknown command is rejected with a text that names it', async () => {
    for (const [label, command] of [
      ['main', 'no_such_command'],
      ['toasts', 'launch_missiles'],
    ]) {
      const { err } = await app.invoke(label, command, { any: 1 });
      assert.equal(typeof err, 'string', `rejection of ${command} is not text`);
      assert.match(err, new RegExp(`\\b${command}\\b`));
    }
  });

  test('an event emitted once reaches every window once', async () => {
    for (const label of LABELS)
      await app.execute(
        label,
        `window.__heard = [];
         window.__stopHearing = window.__BRISEL_INTERNALS__.listen('e2e:ping', (p) => window.__heard.push(p));`,
      );
    const payload = { from: 'quick', n: 7, text: 'ñandú "citado" </script>' };
    assert.deepEqual(await app.invoke('quick', 'plugin:event|emit', { event: 'e2e:ping', payload }), { ok: null });
    for (const label of LABELS) {
      const heard = await waitFor(() => app.execute(label, 'return window.__heard.length ? window.__heard : null;'), {
        what: `the event in ${label}`,
      });
      assert.deepEqual(heard, [payload], label);
    }
    // A second round trip through the shell: by then any duplicate delivery would have landed.
    await app.invoke('main', 'take_deep_link');
    for (const label of LABELS) {
      assert.equal(await app.execute(label, 'window.__stopHearing(); return window.__heard.length;'), 1, label);
    }
  });

  test('the page comes with its security policy, and the policy is in force', async () => {
    const page = await app.executeAsync(
      'main',
      `const done = arguments[0];
       fetch('/index.html').then((r) => done({ status: r.status, policy: r.headers.get('content-security-policy') }),
                                 (e) => done({ error: String(e) }));`,
    );
    assert.equal(page.status, 200);
    assert.ok(page.policy, 'no Content-Security-Policy header');
    const directives = Object.fromEntries(
      page.policy.split(';').map((d) => d.trim().split(/\s+/)).map(([name, ...sources]) => [name, sources]),
    );
    assert.deepEqual(directives['default-src'], ["'self'"]);
    assert.deepEqual(directives['object-src'], ["'none'"]);
    assert.ok(directives['script-src'].includes("'self'"));
    assert.ok(!directives['script-src'].includes("'unsafe-inline'") && !directives['script-src'].includes("'unsafe-eval'"));

    // The document was served with it: an inline script the page adds is refused.
    const inline = await app.executeAsync(
      'popup',
      `const done = arguments[0];
       document.addEventListener('securitypolicyviolation', (e) => done({ blocked: e.violatedDirective, ran: !!window.__inlineRan }), { once: true });
       const s = document.createElement('script');
       s.textContent = 'window.__inlineRan = true';
       document.head.append(s);
       setTimeout(() => done({ blocked: null, ran: !!window.__inlineRan }), 5000);`,
    );
    assert.equal(inline.ran, false, 'an inline script ran');
    assert.match(inline.blocked ?? '', /^script-src/);
  });

  test("the page's files arrive with their content types, its style sheet applies and its pictures show", async () => {
    const served = await app.executeAsync(
      'toasts',
      `const [pictures, done] = arguments;
       const urls = ['/index.html', ...pictures, ...[...document.scripts].map((s) => s.src),
                     ...[...document.querySelectorAll('link[rel=stylesheet]')].map((l) => l.href)];
       const shown = (src) => { const img = new Image(); img.src = src; return img.decode().then(() => img.naturalWidth, () => 0); };
       Promise.all([Promise.all(urls.map((u) => fetch(u).then((r) => [new URL(u, location.href).pathname, r.headers.get('content-type')]))),
                    Promise.all(pictures.map(shown))])
         .then(([types, widths]) => done({ types, widths, rules: [...document.styleSheets].reduce((n, s) => n + s.cssRules.length, 0) }),
               (e) => done({ error: String(e) }));`,
      [PICTURES],
    );
    const expected = { html: 'text/html', js: 'text/javascript', css: 'text/css', png: 'image/png' };
    assert.ok(served.types.length >= 3 + PICTURES.length, JSON.stringify(served));
    for (const [path, type] of served.types) assert.equal(type, expected[path.split('.').pop()], path);
    assert.ok(served.widths.every((w) => w > 0), `a picture did not show: ${JSON.stringify(served.widths)}`);
    assert.ok(served.rules > 0, 'the style sheet was refused');
  });

  test('a path that is not part of the page answers 404', async () => {
    for (const missing of ['/no-such-file.js', '/src/main.tsx', '/assets/../../etc/passwd']) {
      const status = await app.executeAsync(
        'island',
        `const [url, done] = arguments;
         fetch(url).then((r) => done(r.status), (e) => done(String(e)));`,
        [missing],
      );
      assert.equal(status, 404, missing);
    }
  });
});
