// Page "IA y voz": the AI providers, how they are used, and the voice.
import { providerCatalog } from '../../../ai/catalog';
import { updateAi } from '../../../ai/connections';
import { setSettings } from '../../../store/actions';
import { appStore } from '../../../store/appStore';
import { useStore } from '../../../store/createStore';
import { SettingRow, Switch } from '../../../ui/controls';
import { KeyCaps } from '../../../ui/KeyCaps';
import { Section } from '../Section';
import { ProviderCard } from './ProviderCard';
import { VoiceSettings } from './VoiceSettings';

const CARD_ORDER = ['openai', 'anthropic', 'gemini', 'custom'] as const;

export function AiPage() {
  const ai = useStore(appStore, (s) => s.settings.ai);
  const voice = useStore(appStore, (s) => s.settings.voice);
  const shortcut = useStore(appStore, (s) => s.settings.shortcuts.voice);
  const recording = useStore(appStore, (s) => s.recording === 'voice');
  return (
    <>
      <Section
        title="Tus IA"
        lead="Conectá las que tengas: Brisel usa la más adecuada para cada cosa y reparte los pedidos entre ellas. No pagás nada a Brisel: cada pedido usa tu cuenta."
      >
        {CARD_ORDER.filter((id) => providerCatalog.some((p) => p.id === id)).map((id) => (
          <ProviderCard key={id} provider={id} />
        ))}
      </Section>
      <Section title="Cómo las usa">
        <SettingRow title="Entender lo que el intérprete no entiende" desc="Las órdenes comunes se entienden sin IA. Las preguntas y los pedidos más libres van a la IA.">
          <Switch on={ai.commands} label="Usar IA para órdenes" onChange={(v) => updateAi(() => ({ commands: v }))} />
        </SettingRow>
        <SettingRow title="Repartir entre las IA conectadas" desc="Cada pedido va a la más adecuada que menos se usó hoy. Si una falla, prueba con otra.">
          <Switch on={ai.spread} label="Repartir pedidos" onChange={(v) => updateAi(() => ({ spread: v }))} />
        </SettingRow>
      </Section>
      <Section title="Voz">
        <SettingRow title="Hablarle a Brisel">
          <button
            type="button"
            class={recording ? 'shortcut-btn recording' : 'shortcut-btn'}
            aria-label="Cambiar atajo de voz"
            aria-pressed={recording}
            onClick={() => appStore.setState({ recording: recording ? null : 'voice' })}
          >
            {recording ? 'Presioná la combinación…' : <KeyCaps shortcut={shortcut} />}
          </button>
        </SettingRow>
        <SettingRow title="Contestar en voz alta" desc="Después de una orden por voz, Brisel dice qué hizo. Las respuestas a preguntas también.">
          <Switch on={voice.reply} label="Contestar en voz alta" onChange={(v) => setSettings({ voice: { ...appStore.getState().settings.voice, reply: v } })} />
        </SettingRow>
      </Section>
      <VoiceSettings />
    </>
  );
}
