// "Reconocedor de voz de Brisel": the offline recogniser and which engine understands speech.
import { useEffect, useState } from 'preact/hooks';
import { setSettings, toast } from '../../../store/actions';
import { appStore } from '../../../store/appStore';
import { useStore } from '../../../store/createStore';
import type { VoiceSettings } from '../../../store/types';
import { Segmented, SettingRow } from '../../../ui/controls';
import { RECOGNIZER, runInstall } from '../../../voice/installs';
import type { VoiceWiring } from '../wiring/voice';
import { downloadError, ENGINE_TEXT } from './voiceTexts';

// The last known state, so the page does not start from "Sin descargar" each time.
let knownInstalled = false;

const ENGINES = [
  { value: 'auto', label: 'Automático' },
  { value: 'local', label: 'Brisel (sin internet)' },
  { value: 'ai', label: 'IA' },
] as const;

export function RecognizerBlock({ w }: { w: VoiceWiring }) {
  const voice = useStore(appStore, (s) => s.settings.voice);
  useStore(appStore, (s) => s.settings.ai.conns);
  const [installed, setInstalled] = useState(knownInstalled);
  const pct = useStore(appStore, (s) => s.installs[RECOGNIZER] ?? null);
  const [error, setError] = useState<string | null>(null);
  useEffect(() => {
    void w.recognizerStatus().then((on) => setInstalled((knownInstalled = on)), () => {});
  }, []);
  const install = async () => {
    setError(null);
    try {
      await runInstall(RECOGNIZER, w.installRecognizer);
    } catch (e) {
      setError(downloadError(e));
      return;
    }
    setInstalled((knownInstalled = true));
    toast({ title: 'Voz de Brisel lista', body: 'Ya podés hablarle sin internet. Probá el micrófono abajo.' });
  };
  return (
    <section class="settings-section" aria-label="Reconocedor de voz de Brisel">
      <h3 class="settings-section-title">Reconocedor de voz de Brisel</h3>
      <div class="settings-card">
        <SettingRow
          title="Voz sin internet"
          desc="Brisel entiende lo que le decís en tu equipo, sin IA y sin conexión. Se descarga una sola vez (unos 55 MB) y usa el micrófono que elijas abajo."
        >
          <span class="value-chip">{installed ? '✓ Instalado' : pct !== null ? `Descargando… ${pct}%` : 'Sin descargar'}</span>
          {!installed && w.inHost && (
            <button type="button" class="btn small" disabled={pct !== null} onClick={() => void install()}>
              {pct !== null ? 'Descargando…' : 'Descargar'}
            </button>
          )}
        </SettingRow>
        {pct !== null && (
          <div class="bar">
            <span style={{ width: pct + '%' }} />
          </div>
        )}
        {error && (
          <p class="field-note warn" role="alert">
            {error}
          </p>
        )}
        <div class="setting-text">
          <strong>Con qué entiende tu voz</strong>
          <small>Automático usa la IA si hay una conectada (entiende mejor) y, si no, el reconocedor de Brisel.</small>
        </div>
        <Segmented<VoiceSettings['engine']>
          label="Con qué entiende tu voz"
          options={ENGINES}
          value={voice.engine ?? 'auto'}
          onChange={(engine) => setSettings({ voice: { ...appStore.getState().settings.voice, engine } })}
          full
        />
        <p class="field-note">{'Ahora: ' + ENGINE_TEXT[w.effectiveEngine()] + '.'}</p>
      </div>
    </section>
  );
}
