// The microphone stays closed until the user asks for voice: a restart with
// voice settings saved opens no capture, nor does the "IA y voz" page while
// only its AI cards are in view; its voice blocks, once seen, do. (WebKit
// logs every capture it is asked for; this screen has no microphone.)
import assert from 'node:assert/strict';
import { after, test } from 'node:test';
import { App, waitFor } from './harness.mjs';
import { appState } from './seed.mjs';

const CAPTURE = /Audio capture was requested/;
const voice = { reply: true, input: 'mic-guardado', output: 'parlante-guardado', engine: 'auto' };

let app;
after(async () => {
  await app?.stop();
});

const present = (selector) => app.execute('main', 'return document.querySelector(arguments[0]) !== null;', [selector]);

test('a restart with voice settings saved opens no microphone until the voice settings are seen', async () => {
  app = await App.launch({ dataFiles: { 'brisel.json': JSON.stringify(appState({ settings: { voice } })) } });
  app = await app.relaunch();
  // The start-up tasks are done 5.5 s after the page loads (the last warms the application list).
  await waitFor(() => app.execute('main', 'return performance.now() > 7000;'), { timeout: 20_000, interval: 250, what: 'the start-up tasks done' });
  assert.doesNotMatch(app.output(), CAPTURE);

  // The page of the AI cards and the voice opens at its top.
  await app.click('main', "//button[contains(@class, 'nav-item')][.//span[normalize-space()='Ajustes']]");
  await app.click('main', '.settings-nav-row[data-page="ai"]');
  await waitFor(() => present('.settings-view[data-page="ai"] .voice-devices'), { timeout: 10_000, what: 'the AI and voice page' });
  const below = await app.execute('main', 'return document.querySelector(".voice-devices").getBoundingClientRect().top > innerHeight;');
  assert.equal(below, true, 'the voice blocks start out of view');
  assert.doesNotMatch(app.output(), CAPTURE);

  await app.execute('main', 'document.querySelector(".voice-devices").scrollIntoView();');
  // The first read starts WebKit's media stack, which builds its plug-in
  // registry in the program's fresh cache folder: slow on a busy machine.
  await waitFor(() => CAPTURE.test(app.output()), { timeout: 30_000, what: 'the devices read once the voice blocks show' });
});
