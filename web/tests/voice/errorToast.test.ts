// The notice for each way a listening can fail.
import { beforeEach, describe, expect, it, vi } from 'vitest';

const host = vi.hoisted(() => ({ platform: 'linux' }));
vi.mock('../../src/bridge/host', async (importOriginal) => ({
  ...(await importOriginal<object>()),
  isDesktopHost: true,
  get hostPlatform() {
    return host.platform;
  },
  winName: 'Linux',
  isMac: false,
}));

// No settings program on this desktop: the program answers why.
const NO_PANEL = 'No encontré los ajustes de privacidad ni de sonido de este escritorio';
vi.mock('../../src/bridge/voice', async (importOriginal) => ({
  ...(await importOriginal<object>()),
  openSettingsPane: () => Promise.reject(NO_PANEL),
}));

const { voiceErrorToast, voiceNotice } = await import('../../src/voice/errorToast');
const { rememberDevices } = await import('../../src/voice/devices');
const { appStore, initialState } = await import('../../src/store/appStore');

beforeEach(() => {
  host.platform = 'linux';
  appStore.setState(initialState());
  rememberDevices({ inputs: [], outputs: [], allowed: true });
});

describe('voiceErrorToast', () => {
  it.each([
    ['SPEECH_PRIVACY', 'Falta activar la voz en Linux', 'Activá «Reconocimiento de voz en línea» y volvé a probar.', ['Abrir configuración']],
    ['MIC', 'Brisel no puede usar el micrófono', 'Permitilo en Configuración › Privacidad › Micrófono.', ['Abrir configuración']],
    [
      'VOSK_MISSING',
      'Falta activar la voz de Brisel',
      'Descargá el reconocedor de voz de Brisel (una sola vez, unos 55 MB): funciona sin internet. También podés conectar Gemini o ChatGPT.',
      ['Ir a Ajustes de voz'],
    ],
    ['NO_VOICE', 'Falta activar la voz de Brisel', expect.stringContaining('Descargá'), ['Ir a Ajustes de voz']],
    ['EMPTY', 'No escuché nada', 'Escuché por el micrófono predeterminado. Hablá apenas aparezca «Te escucho…».', []],
    ['RATE_LIMIT: slow down', 'No te pude entender', expect.stringContaining('slow down'), []],
    ['', 'No te pude entender', 'Probá de nuevo, más cerca del micrófono.', []],
  ])('%s', (error, title, body, actions) => {
    const notice = voiceNotice(error);
    expect(notice).toMatchObject({ title, body });
    expect(notice.actions.map((a) => a.label)).toEqual(actions);
  });

  it('names the microphone in use from the last device list', () => {
    appStore.setState({ settings: { ...appStore.getState().settings, voice: { ...appStore.getState().settings.voice, input: 'usb' } } });
    rememberDevices({
      inputs: [
        { id: '', name: 'Predeterminado del sistema (Micrófono interno)' },
        { id: 'usb', name: 'Micrófono USB' },
      ],
      outputs: [],
      allowed: true,
    });
    expect(voiceNotice('EMPTY').body).toBe('Escuché por Micrófono USB. Hablá apenas aparezca «Te escucho…».');
    appStore.setState({ settings: { ...appStore.getState().settings, voice: { ...appStore.getState().settings.voice, input: '' } } });
    expect(voiceNotice('EMPTY').body).toContain('por Micrófono interno.');
  });

  it('shows the notice, returns the voice to idle and its action opens the voice settings', () => {
    appStore.setState({ voice: 'thinking', moodFlash: { mood: 'piensa', until: Date.now() + 9000 }, collapsed: true });
    voiceErrorToast('VOSK_MISSING');
    const s = appStore.getState();
    expect([s.voice, s.moodFlash]).toEqual(['idle', null]);
    expect(s.toasts.at(-1)?.title).toBe('Falta activar la voz de Brisel');
    s.toasts.at(-1)!.actions![0].run();
    const after = appStore.getState();
    expect([after.view, after.settingsTab, after.hidden, after.collapsed]).toEqual(['settings', 'ai', false, false]);
  });

  it('pressing the microphone again and again leaves one notice, the newest', () => {
    for (const error of ['VOSK_MISSING', 'VOSK_MISSING', 'NO_VOICE']) voiceErrorToast(error);
    expect(appStore.getState().toasts.filter((t) => t.title === 'Falta activar la voz de Brisel')).toHaveLength(1);
    voiceErrorToast('MIC');
    expect(appStore.getState().toasts.map((t) => t.title).filter((t) => t.startsWith('Falta') || t.startsWith('Brisel no'))).toEqual([
      'Brisel no puede usar el micrófono',
    ]);
  });

  it('an "Abrir configuración" the desktop cannot follow says why instead of doing nothing', async () => {
    voiceErrorToast('MIC');
    appStore.getState().toasts.at(-1)!.actions![0].run();
    await vi.waitFor(() => expect(appStore.getState().toasts.at(-1)).toMatchObject({ title: 'No se pudo abrir la configuración', body: NO_PANEL + '.' }));
  });
});
