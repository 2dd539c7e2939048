// Speech installs live in the store: the voice page closed and opened again
// during a download still shows it, and no second install of it can start.
import { render } from 'preact';
import { act } from 'preact/test-utils';
import { describe, expect, it } from 'vitest';
import { appStore } from '../../src/store/appStore';
import { RecognizerBlock } from '../../src/views/settings/ai-voice/RecognizerBlock';
import { VoicePicker } from '../../src/views/settings/ai-voice/VoicePicker';
import type { VoiceEntry, VoiceWiring } from '../../src/views/settings/wiring/voice';
import { INSTALL_RUNNING, RECOGNIZER, runInstall } from '../../src/voice/installs';
import { withMountPoint } from '../mountPoint';

let host: HTMLElement;
withMountPoint((el) => (host = el));

const flush = () => act(() => new Promise((r) => setTimeout(r, 0)));
const buttons = () => [...host.querySelectorAll<HTMLButtonElement>('button')];

const daniela: VoiceEntry = {
  key: 'es_AR-daniela-high', model: 'es_AR-daniela-high', speaker: null, name: 'Daniela', where: 'Argentina',
  quality: 'Alta calidad', mb: 116, sample: '', credit: '',
};
const claude: VoiceEntry = { ...daniela, key: 'es_MX-claude-high', model: 'es_MX-claude-high', name: 'Claude', where: 'México' };

function wiring(started: string[], progress: { report?: (pct: number) => void; finish?: () => void }): VoiceWiring {
  const install = (name: string) => (onPct: (pct: number) => void) =>
    new Promise<void>((resolve) => {
      started.push(name);
      progress.report = onPct;
      progress.finish = resolve;
    });
  const w: Partial<VoiceWiring> = {
    inHost: true,
    catalog: [daniela, claude],
    voicesStatus: async () => ({ supported: true, engine: false, installed: [] }),
    installVoice: (entry, onPct) => install(entry.model)(onPct),
    removeVoice: async () => null,
    playSample: async () => {},
    stopPlayback: () => {},
    preloadVoice: () => {},
    recognizerStatus: async () => false,
    installRecognizer: install(RECOGNIZER),
    effectiveEngine: () => 'none',
  };
  return w as VoiceWiring;
}

describe('speech installs', () => {
  it('a voice download survives the page closing and blocks a second one', async () => {
    const started: string[] = [];
    const progress: { report?: (pct: number) => void; finish?: () => void } = {};
    const w = wiring(started, progress);
    act(() => render(<VoicePicker w={w} />, host));
    await flush();
    act(() => buttons().find((b) => b.textContent === 'Descargar · 116 MB')!.click());
    act(() => progress.report!(40));
    act(() => render(null, host));

    act(() => render(<VoicePicker w={w} />, host));
    await flush();
    expect(host.querySelector('[data-voice="es_AR-daniela-high"]')!.textContent).toContain('Descargando… 40%');
    const claudeButton = buttons().find((b) => b.textContent === 'Descargar · 116 MB' && b.closest('[data-voice="es_MX-claude-high"]'))!;
    expect(claudeButton.disabled).toBe(true);
    await expect(runInstall(daniela.model, async () => {})).rejects.toThrow(INSTALL_RUNNING);
    expect(started).toEqual([daniela.model]);

    await act(async () => progress.finish!());
    await flush();
    expect(appStore.getState().installs).toEqual({});
  });

  it('the recogniser download shows again when its block comes back', async () => {
    const started: string[] = [];
    const progress: { report?: (pct: number) => void; finish?: () => void } = {};
    const w = wiring(started, progress);
    act(() => render(<RecognizerBlock w={w} />, host));
    await flush();
    act(() => buttons().find((b) => b.textContent === 'Descargar')!.click());
    act(() => progress.report!(30));
    act(() => render(null, host));
    act(() => render(<RecognizerBlock w={w} />, host));
    await flush();
    expect(host.textContent).toContain('Descargando… 30%');
    expect(buttons().find((b) => b.textContent === 'Descargando…')!.disabled).toBe(true);
    await act(async () => progress.finish!());
    expect(started).toEqual([RECOGNIZER]);
  });
});
