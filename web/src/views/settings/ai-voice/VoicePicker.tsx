// "Voz de Brisel": the system voice and the neural voices, with samples,
// downloads, removal and the speaking speed.
import { useEffect, useState } from 'preact/hooks';
import { isMac, winName } from '../../../bridge/host';
import { setSettings, toast } from '../../../store/actions';
import { appStore } from '../../../store/appStore';
import { useStore } from '../../../store/createStore';
import { RECOGNIZER, runInstall } from '../../../voice/installs';
import { SliderSetting } from '../controls/SliderSetting';
import type { VoiceEntry, VoicesStatus, VoiceWiring } from '../wiring/voice';
import { downloadError, SPEED_MAX, SPEED_MIN, speedLabel, speedValue } from './voiceTexts';

const NONE: VoicesStatus = { supported: false, engine: false, installed: [] };

function setVoice(patch: Partial<{ tts: string; ttsSpeed: number }>): void {
  setSettings({ voice: { ...appStore.getState().settings.voice, ...patch } });
}

export function VoicePicker({ w }: { w: VoiceWiring }) {
  const voice = useStore(appStore, (s) => s.settings.voice);
  const [status, setStatus] = useState<VoicesStatus>(NONE);
  const [playing, setPlaying] = useState<string | null>(null);
  const installs = useStore(appStore, (s) => s.installs);
  const busy = Object.keys(installs).some((component) => component !== RECOGNIZER);
  const [error, setError] = useState<string | null>(null);
  const readStatus = () => w.voicesStatus().catch(() => NONE).then(setStatus);
  useEffect(() => {
    void readStatus();
    return () => w.stopPlayback();
  }, []);
  const chosen = voice.tts ?? '';
  const installed = (e: VoiceEntry) => status.installed.includes(e.model);

  const play = async (key: string, entry: VoiceEntry | null) => {
    if (playing === key) {
      w.stopPlayback();
      setPlaying(null);
      return;
    }
    setError(null);
    setPlaying(key);
    try {
      await w.playSample(entry, entry ? installed(entry) : true);
    } catch {
      setError('No se pudo reproducir la muestra. Revisá la conexión o la salida de sonido.');
    }
    setPlaying((p) => (p === key ? null : p));
  };

  const use = async (entry: VoiceEntry | null) => {
    if (!entry) return setVoice({ tts: '' });
    if (!installed(entry)) {
      try {
        await runInstall(entry.model, (onPct) => w.installVoice(entry, onPct));
      } catch (e) {
        setError(downloadError(e));
        return;
      }
      await readStatus();
    }
    setVoice({ tts: entry.key });
    w.preloadVoice();
    toast({ title: 'Brisel ahora habla con ' + entry.name, body: 'Funciona sin internet.' });
  };

  const remove = async (entry: VoiceEntry) => {
    await w.removeVoice(entry.model).catch(() => {});
    const current = w.catalog.find((e) => e.key === appStore.getState().settings.voice.tts);
    if (current?.model === entry.model) setVoice({ tts: '' });
    await readStatus();
  };

  const row = (key: string, entry: VoiceEntry | null, name: string, sub: string) => {
    const on = chosen === key;
    const pct = entry ? installs[entry.model] : undefined;
    const down = pct !== undefined;
    const has = entry ? installed(entry) : true;
    return (
      <div key={key} class="voice-row setting-row" data-voice={key || 'system'}>
        <button
          type="button"
          class="icon-btn"
          aria-label={(playing === key ? 'Detener ' : 'Escuchar ') + name}
          title={playing === key ? 'Detener' : has ? 'Escuchar' : 'Escuchar una muestra'}
          onClick={() => void play(key, entry)}
        >
          {playing === key ? '■' : '▶'}
        </button>
        <div class="setting-text">
          <strong>{name}</strong>
          <small>{sub}</small>
          {down && (
            <div class="bar">
              <span style={{ width: pct + '%' }} />
            </div>
          )}
        </div>
        <div class="setting-control">
          {on ? (
            <span class="value-chip">✓ En uso</span>
          ) : (
            <button type="button" class="btn small" disabled={busy} onClick={() => void use(entry)}>
              {down ? `Descargando… ${pct}%` : has ? 'Usar' : `Descargar · ${entry!.mb} MB`}
            </button>
          )}
          {entry && has && !on && entry.speaker !== 0 && (
            <button type="button" class="btn small" title="Borrar la voz descargada" onClick={() => void remove(entry)}>
              Borrar
            </button>
          )}
        </div>
      </div>
    );
  };

  const neural = w.catalog.find((e) => e.key === chosen);
  const speed = voice.ttsSpeed ?? 1;
  // Each credit is a sentence of its own; the line ends with one full stop, not two.
  const credits = w.catalog.map((e) => e.credit.replace(/\.$/, '')).filter(Boolean);
  return (
    <section class="settings-section" aria-label="Voz de Brisel">
      <h3 class="settings-section-title">Voz de Brisel</h3>
      <div class="settings-card">
        <div class="setting-text">
          <strong>Con qué voz te habla</strong>
          <small>Tocá ▶ para escuchar cada una. Las voces son libres y gratis: se descargan una sola vez y después hablan sin internet.</small>
        </div>
        {row('', null, 'Voz del sistema', isMac ? 'La voz de macOS. No descarga nada.' : 'La voz de ' + winName + '. No descarga nada.')}
        {w.inHost && !status.supported ? (
          <p class="field-note">Las voces de Brisel todavía no están disponibles en este sistema.</p>
        ) : (
          w.catalog.map((e) => row(e.key, e, e.name, [e.where, e.quality].join(' · ') + (installed(e) ? ' · descargada' : '')))
        )}
        {error && (
          <p class="field-note warn" role="alert">
            {error}
          </p>
        )}
        {neural && (
          <SliderSetting
            label="Velocidad"
            chip={speedLabel(speed)}
            min={SPEED_MIN}
            max={SPEED_MAX}
            step={0.05}
            value={speed}
            onValue={(raw) => setVoice({ ttsSpeed: speedValue(raw) })}
          />
        )}
        {w.catalog.length > 0 && (
          <p class="field-note">{'Voces de Piper (Rhasspy), con el motor ' + 'sherpa-onnx' + '. Créditos: ' + credits.join(' · ') + '.'}</p>
        )}
      </div>
    </section>
  );
}
