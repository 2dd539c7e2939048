// "Dispositivos": the microphone and the sound output, each with its test.
import { useState } from 'preact/hooks';
import { setSettings } from '../../../store/actions';
import { appStore } from '../../../store/appStore';
import { useStore } from '../../../store/createStore';
import { ChoiceSelect, SettingRow } from '../../../ui/controls';
import type { Device, DeviceLists, VoiceWiring } from '../wiring/voice';
import { micErrorText } from './voiceTexts';

const DEFAULT_ENTRY: [string, string] = ['', 'Predeterminado del sistema'];

/** The listed devices (the system default among them), or the default alone before the list is known. */
const options = (list: Device[] | null) => (list?.length ? list.map((d): [string, string] => [d.id, d.name || d.id]) : [DEFAULT_ENTRY]);

function setVoice(patch: { input?: string; output?: string }): void {
  setSettings({ voice: { ...appStore.getState().settings.voice, ...patch } });
}

export function DevicesBlock({ w, devices, reload }: { w: VoiceWiring; devices: DeviceLists | null; reload: () => void }) {
  const voice = useStore(appStore, (s) => s.settings.voice);
  const thinking = useStore(appStore, (s) => s.voice === 'thinking');
  const [testing, setTesting] = useState(false);
  const [level, setLevel] = useState(0);
  const [line, setLine] = useState<string | null>(null);
  const test = async () => {
    setTesting(true);
    setLine(null);
    let stop: (() => void) | null = null;
    try {
      stop = w.levelMeter(setLevel);
    } catch {
      // the test runs without a meter
    }
    try {
      const heard = await w.listenOnce();
      setLine(heard ? `Entendí: «${heard}»` : 'No escuché nada. Hablá un poco más fuerte o elegí otro micrófono.');
    } catch (e) {
      setLine(micErrorText(e));
    }
    stop?.();
    setLevel(0);
    setTesting(false);
  };
  return (
    <section class="settings-section" aria-label="Dispositivos">
      <h3 class="settings-section-title">Dispositivos</h3>
      <div class="settings-card">
        <SettingRow title="Micrófono" desc="Con qué le hablás a Brisel.">
          <ChoiceSelect label="Micrófono" value={voice.input} options={options(devices?.inputs ?? null)} onChange={(input) => setVoice({ input })} />
        </SettingRow>
        <div class="mic-test">
          <button type="button" class="btn small" disabled={testing || thinking} onClick={() => void test()}>
            {thinking ? 'Pensando…' : testing ? 'Hablá ahora…' : 'Probar micrófono'}
          </button>
          <div class="bar level" aria-label="Nivel del micrófono">
            <span style={{ width: Math.round(level * 100) + '%' }} />
          </div>
        </div>
        {line && <p class="field-note" role="status">{line}</p>}
        <SettingRow title="Salida de sonido" desc="Por dónde escuchás a Brisel y los avisos.">
          <ChoiceSelect label="Salida de sonido" value={voice.output} options={options(devices?.outputs ?? null)} onChange={(output) => setVoice({ output })} />
        </SettingRow>
        <div class="connect-actions">
          <button type="button" class="btn small" onClick={() => void w.speak('Hola, soy Brisel. Así me vas a escuchar.').catch(() => {})}>
            Probar sonido
          </button>
          <button type="button" class="btn small" onClick={reload}>
            Actualizar lista
          </button>
        </div>
      </div>
    </section>
  );
}
