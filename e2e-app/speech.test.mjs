// The real program installs the offline recogniser from a server on this
// computer (packages built here, holding the project's stand-in engine) and
// recognises a recording through its commands; the voice commands answer
// without any voice installed.
import assert from 'node:assert/strict';
import { createHash } from 'node:crypto';
import { existsSync, readFileSync } from 'node:fs';
import { mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { App, binary, waitFor } from './harness.mjs';
import { startLoopbackService } from './loopback.mjs';

const fakeEngines = path.join(path.dirname(binary), 'fake_engines');

const CRC_TABLE = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
const crc32 = (bytes) => {
  let c = 0xffffffff;
  for (const b of bytes) c = CRC_TABLE[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
};

/** A zip of stored entries made on Unix: [[name, bytes], ...]. */
function zip(entries) {
  const locals = [];
  const centrals = [];
  let offset = 0;
  for (const [name, data] of entries) {
    const nameBytes = Buffer.from(name);
    const crc = crc32(data);
    const local = Buffer.alloc(30);
    local.writeUInt32LE(0x04034b50, 0);
    local.writeUInt16LE(20, 4);
    local.writeUInt16LE(0x21, 12);
    local.writeUInt32LE(crc, 14);
    local.writeUInt32LE(data.length, 18);
    local.writeUInt32LE(data.length, 22);
    local.writeUInt16LE(nameBytes.length, 26);
    const central = Buffer.alloc(46);
    central.writeUInt32LE(0x02014b50, 0);
    central.writeUInt16LE((3 << 8) | 20, 4);
    central.writeUInt16LE(20, 6);
    central.writeUInt16LE(0x21, 14);
    central.writeUInt32LE(crc, 16);
    central.writeUInt32LE(data.length, 20);
    central.writeUInt32LE(data.length, 24);
    central.writeUInt16LE(nameBytes.length, 28);
    central.writeUInt32LE((0o100644 << 16) >>> 0, 38);
    central.writeUInt32LE(offset, 42);
    locals.push(local, nameBytes, data);
    centrals.push(central, nameBytes);
    offset += local.length + nameBytes.length + data.length;
  }
  const directory = Buffer.concat(centrals);
  const end = Buffer.alloc(22);
  end.writeUInt32LE(0x06054b50, 0);
  end.writeUInt16LE(entries.length, 8);
  end.writeUInt16LE(entries.length, 10);
  end.writeUInt32LE(directory.length, 12);
  end.writeUInt32LE(offset, 16);
  return Buffer.concat([...locals, directory, end]);
}

/** A 16 kHz mono recording of `samples` bytes of PCM. */
function recording(bytes) {
  const header = Buffer.alloc(44);
  header.write('RIFF', 0);
  header.writeUInt32LE(36 + bytes, 4);
  header.write('WAVEfmt ', 8);
  header.writeUInt32LE(16, 16);
  header.writeUInt16LE(1, 20);
  header.writeUInt16LE(1, 22);
  header.writeUInt32LE(16000, 24);
  header.writeUInt32LE(32000, 28);
  header.writeUInt16LE(2, 32);
  header.writeUInt16LE(16, 34);
  header.write('data', 36);
  header.writeUInt32LE(bytes, 40);
  return Buffer.concat([header, Buffer.alloc(bytes, 1)]);
}

const sha256 = (bytes) => createHash('sha256').update(bytes).digest('hex');

const packages = {
  '/vosk-lib.zip': zip([
    ['vosk-linux-x86_64-0.3.42/libvosk.so', readFileSync(path.join(fakeEngines, 'libvosk.so'))],
    ['vosk-linux-x86_64-0.3.42/vosk_api.h', Buffer.from('/* header */')],
  ]),
  '/vosk-model.zip': zip([
    ['vosk-model-small-es-0.42/am/final.mdl', Buffer.from('model')],
    ['vosk-model-small-es-0.42/conf/model.conf', Buffer.from('--sample-frequency=16000')],
  ]),
};

let service;
let app;
let work;
before(async () => {
  service = await startLoopbackService((request, response) => {
    const body = packages[request.url];
    response.writeHead(body ? 200 : 404);
    response.end(body ?? 'no such package');
  });
  work = await mkdtemp(path.join(os.tmpdir(), 'brisel-e2e-speech-'));
  const sources = {
    vosk_library: { url: service.origin + '/vosk-lib.zip', sha256: sha256(packages['/vosk-lib.zip']) },
    vosk_model: { url: service.origin + '/vosk-model.zip', sha256: sha256(packages['/vosk-model.zip']) },
    voice_engine: { url: service.origin + '/engine.tar.bz2', sha256: '' },
    voice_url_prefix: service.origin + '/vits-piper-',
    voice_sha256: ['', '', '', '', '', ''],
  };
  await writeFile(path.join(work, 'sources.json'), JSON.stringify(sources));
  process.env.BRISEL_TEST_SPEECH_SOURCES = path.join(work, 'sources.json');
  process.env.BRISEL_FAKE_ENGINE_LOG = path.join(work, 'calls.log');
  app = await App.launch();
});

after(async () => {
  await app?.stop();
  service?.stop();
  delete process.env.BRISEL_TEST_SPEECH_SOURCES;
  delete process.env.BRISEL_FAKE_ENGINE_LOG;
  if (work) await rm(work, { recursive: true, force: true });
});

test('the recogniser installs from verified packages and recognises a recording', async () => {
  assert.deepEqual(await app.invoke('main', 'vosk_status'), { ok: { installed: false, supported: true } });
  assert.deepEqual(await app.invoke('main', 'vosk_recognize', { wav: recording(10).toString('base64') }), { err: 'VOSK_MISSING' });

  await app.execute(
    'main',
    `window.__speechProgress = [];
     window.__BRISEL_INTERNALS__.listen('vosk-progress', (p) => window.__speechProgress.push(p));
     return true;`,
  );
  assert.deepEqual(await app.invoke('main', 'vosk_install'), { ok: null });
  assert.deepEqual(
    service.seen.map((r) => r.url),
    ['/vosk-lib.zip', '/vosk-model.zip'],
  );
  assert.ok(existsSync(app.dataPath('voz/lib/libvosk.so')));
  assert.equal(await readFile(app.dataPath('voz/modelo/am/final.mdl'), 'utf8'), 'model');
  const progress = await waitFor(() => app.execute('main', 'return window.__speechProgress.length ? window.__speechProgress : null;'), {
    what: 'the unpacking progress event',
  });
  assert.deepEqual(progress.at(-1), { done: 0, stage: 'unzip', total: 0 });
  assert.deepEqual(await app.invoke('main', 'vosk_status'), { ok: { installed: true, supported: true } });

  const answer = await app.invoke('main', 'vosk_recognize', {
    wav: recording(20000).toString('base64'),
    grammar: '["abrí", "notas", "[unk]"]',
  });
  assert.deepEqual(answer, { ok: { free: 'libre 20000', orders: 'orden 20000' } });
  const calls = (await readFile(process.env.BRISEL_FAKE_ENGINE_LOG, 'utf8')).trim().split('\n');
  assert.equal(calls[1], 'model_new ' + app.dataPath('voz/modelo'));
});

test('a package that does not match its digest is refused and nothing is written', async () => {
  packages['/vosk-model.zip'] = Buffer.concat([packages['/vosk-model.zip'], Buffer.from('!')]);
  await rm(app.dataPath('voz'), { recursive: true, force: true });
  const answer = await app.invoke('main', 'vosk_install');
  assert.deepEqual(answer, { err: 'La descarga no coincide con la esperada (se descartó por seguridad).' });
  assert.equal(existsSync(app.dataPath('voz')), false);
});

test('the voice commands answer without a voice installed', async () => {
  assert.deepEqual(await app.invoke('main', 'voices_status'), { ok: { engine: false, installed: [], supported: true } });
  assert.deepEqual(await app.invoke('main', 'voices_install', { id: 'ES_AR-daniela-high' }), { err: 'Voz desconocida' });
  assert.deepEqual(await app.invoke('main', 'voices_install', { id: 'es_AR-daniela-high' }), {
    err: 'Esta versión de Brisel no trae la huella SHA-256 de esta descarga, así que no se descarga. Quien armó el programa tiene que configurarla.',
  });
  assert.deepEqual(await app.invoke('main', 'voices_remove', { id: 'es_AR-daniela-high' }), { err: 'No such file or directory' });
  assert.deepEqual(await app.invoke('main', 'voices_speak', { id: 'es_AR-daniela-high', text: 'hola' }), { err: 'VOICE_MISSING' });
});
