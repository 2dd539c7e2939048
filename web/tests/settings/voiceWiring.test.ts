// How the voice blocks of the AI and voice page reach the voice module: which
// path a voice's sample takes, and which microphone the test meters.
import { beforeEach, describe, expect, it, vi } from 'vitest';
import * as voice from '../../src/voice';
import { voiceCatalog } from '../../src/voice';
import { playSample, SAMPLE, voiceWiring } from '../../src/views/settings/wiring/voice';

vi.mock('../../src/voice', async (importOriginal) => ({
  ...(await importOriginal<typeof import('../../src/voice')>()),
  speak: vi.fn(async () => {}),
  playAudio: vi.fn(async () => {}),
  voiceWavUrl: vi.fn(async () => 'blob:muestra'),
  levelMeter: vi.fn(() => () => {}),
  micInUse: vi.fn(() => ({ id: 'mic-usb', name: 'USB' })),
  listenOnce: vi.fn(async () => null),
}));

const daniela = voiceCatalog[0]!;

beforeEach(() => vi.clearAllMocks());

describe('voice wiring', () => {
  it.each([
    ['the system voice', null, true, { speak: [[SAMPLE, { voice: '' }]], wav: [], play: [] }],
    ['an installed voice', daniela, true, { speak: [], wav: [[daniela.key, SAMPLE]], play: [['blob:muestra', { revoke: true }]] }],
    ['a voice not downloaded', daniela, false, { speak: [], wav: [], play: [[daniela.sample]] }],
  ])('the sample of %s', async (_, entry, installed, want) => {
    await playSample(entry, installed);
    expect(vi.mocked(voice.speak).mock.calls).toEqual(want.speak);
    expect(vi.mocked(voice.voiceWavUrl).mock.calls).toEqual(want.wav);
    expect(vi.mocked(voice.playAudio).mock.calls).toEqual(want.play);
  });

  it('meters the microphone in use and reads a cancelled test as nothing heard, with no notice', async () => {
    const onLevel = () => {};
    voiceWiring.levelMeter(onLevel);
    expect(vi.mocked(voice.levelMeter)).toHaveBeenCalledWith(onLevel, 'mic-usb');
    await expect(voiceWiring.listenOnce()).resolves.toBe('');
    expect(vi.mocked(voice.listenOnce)).toHaveBeenCalledWith({ quiet: true });
  });
});
