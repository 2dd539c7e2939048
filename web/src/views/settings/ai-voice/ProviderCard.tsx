// One AI provider: connect it with a key, test it, pick its models, disconnect.
// The typed key lives only in this card's state until `ai_connect` takes it
// to the system keyring; it is never stored, shown or logged.
import { useState } from 'preact/hooks';
import { providerCatalog } from '../../../ai/catalog';
import { connectionOf, connectProvider, disconnectProvider, updateConnection } from '../../../ai/connections';
import { aiErrorText, errorText } from '../../../ai/errorText';
import { testProvider } from '../../../ai/testProvider';
import { usageToday } from '../../../ai/usage';
import type { ProviderId } from '../../../ai/types';
import { openExternal } from '../../../bridge/native';
import { toast } from '../../../store/actions';
import { appStore } from '../../../store/appStore';
import { useStore } from '../../../store/createStore';
import { canSave, connectedLine, modelOptions, withModel } from './providerModels';

const NOTES: Partial<Record<ProviderId, string>> = {
  openai:
    '«Iniciar sesión con ChatGPT» (para usar tu suscripción Plus o Pro) llega cuando OpenAI habilite a Brisel. Mientras tanto se conecta con una clave de la plataforma de OpenAI.',
  anthropic:
    'Anthropic no permite usar el plan Pro o Max de Claude en otras apps: se conecta con una clave de la consola de Anthropic, que se cobra aparte y por uso (muy poco para pedidos cortos).',
};

const ADDRESS_PLACEHOLDER = 'Dirección del servicio (por ejemplo: https://openrouter.ai/api/v1 o http://localhost:11434/v1)';

function ConnectForm({ provider, onDone }: { provider: ProviderId; onDone: () => void }) {
  const info = providerCatalog.find((p) => p.id === provider)!;
  const [key, setKey] = useState('');
  const [name, setName] = useState('');
  const [address, setAddress] = useState('');
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const custom = provider === 'custom';
  const save = async () => {
    if (!canSave(provider, key, address, busy)) return;
    setBusy(true);
    setError(null);
    const label = custom ? name.trim() : '';
    const result = await connectProvider(provider, key, custom ? address.trim() : undefined, label || undefined);
    setBusy(false);
    if (!result.ok) {
      setError(aiErrorText(errorText(result.error)));
      return;
    }
    setKey('');
    toast({ title: `${label || info.name} conectada`, body: 'Brisel ya la puede usar para entender pedidos, responder y redactar.' });
    onDone();
  };
  const note = NOTES[provider] ?? info.free;
  return (
    <form
      class="connect-form"
      autocomplete="off"
      onSubmit={(e) => {
        e.preventDefault();
        void save();
      }}
    >
      {note && <p class="field-note">{note}</p>}
      {custom && (
        <>
          <input type="text" aria-label="Nombre" placeholder="Nombre (por ejemplo: OpenRouter, Ollama, Mistral)" value={name} onInput={(e) => setName(e.currentTarget.value)} />
          <input type="url" aria-label="Dirección del servicio" placeholder={ADDRESS_PLACEHOLDER} value={address} onInput={(e) => setAddress(e.currentTarget.value)} />
        </>
      )}
      <input
        type="password"
        autocomplete="off"
        spellcheck={false}
        aria-label="Clave"
        placeholder={`Clave (${info.keyHint})`}
        value={key}
        onInput={(e) => setKey(e.currentTarget.value)}
      />
      <div class="connect-actions">
        <button type="submit" class="btn small primary" disabled={!canSave(provider, key, address, busy)}>
          {busy ? 'Probando…' : 'Guardar'}
        </button>
        <button type="button" class="link-btn" onClick={() => void openExternal(info.keyUrl).catch(() => {})}>
          Conseguir una clave ›
        </button>
      </div>
      {error && (
        <p class="field-note warn" role="alert">
          {error}
        </p>
      )}
      <p class="field-note">La clave se guarda en el llavero de tu sistema y no sale de este equipo: los pedidos van directo a {info.vendor}.</p>
    </form>
  );
}

export function ProviderCard({ provider }: { provider: ProviderId }) {
  const info = providerCatalog.find((p) => p.id === provider)!;
  useStore(appStore, (s) => s.settings.ai);
  const usage = useStore(appStore, (s) => s.settings.ai.usage);
  const conn = connectionOf(provider);
  const [open, setOpen] = useState(false);
  const [testing, setTesting] = useState(false);
  const [result, setResult] = useState<{ ok: boolean; text: string } | null>(null);
  const name = (provider === 'custom' && conn?.label) || info.name;
  const line = conn ? connectedLine(conn, usageToday(usage, provider)) : { text: info.vendor, error: false };
  const test = async () => {
    setTesting(true);
    setResult(null);
    const r = await testProvider(provider);
    setTesting(false);
    setResult(r.ok ? { ok: true, text: '✓ ' + r.value } : { ok: false, text: aiErrorText(r.error) });
  };
  const choose = (which: 'quality' | 'fast', model: string) => {
    updateConnection(provider, (c) => withModel(provider, c, which, model));
    setResult(null);
  };
  return (
    <div class="provider-card" data-provider={provider}>
      <div class="provider-head">
        <span class="provider-badge" aria-hidden="true">
          {name.charAt(0).toUpperCase()}
        </span>
        <div class="setting-text">
          <strong>{name}</strong>
          <small class={line.error ? 'field-note warn' : undefined}>{line.text}</small>
        </div>
        <div class="setting-control">
          {conn ? (
            <>
              <button type="button" class="btn small" disabled={testing} onClick={() => void test()}>
                {testing ? 'Probando…' : 'Probar'}
              </button>
              <button
                type="button"
                class="btn small"
                onClick={() => {
                  setResult(null);
                  void disconnectProvider(provider);
                }}
              >
                Desconectar
              </button>
            </>
          ) : (
            <button type="button" class="btn small" onClick={() => setOpen(!open)}>
              {open ? 'Cancelar' : 'Conectar'}
            </button>
          )}
        </div>
      </div>
      {conn && conn.models.length > 0 && (
        <div class="provider-models">
          {(
            [
              ['quality', 'Para pensar y redactar'],
              ['fast', 'Para entender órdenes y la voz'],
            ] as const
          ).map(([which, label]) => (
            <label key={which} class="model-select">
              <span>{label}</span>
              <select value={conn[which]} aria-label={label} onChange={(e) => choose(which, e.currentTarget.value)}>
                {modelOptions(conn[which], conn.models).map((m) => (
                  <option key={m} value={m}>
                    {m}
                  </option>
                ))}
              </select>
            </label>
          ))}
        </div>
      )}
      {!conn && open && <ConnectForm provider={provider} onDone={() => setOpen(false)} />}
      {result && (
        <p class={result.ok ? 'field-note test-result' : 'field-note warn test-result'} role="status">
          {result.text}
        </p>
      )}
    </div>
  );
}
