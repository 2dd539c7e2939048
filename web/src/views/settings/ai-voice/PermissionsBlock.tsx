// "Permisos del sistema": what the system must allow for Brisel to hear you.
import { hostPlatform, isMac } from '../../../bridge/host';
import { Icon } from '../../../ui/Icon';
import type { SettingsTarget } from '../../../bridge/voice';
import type { Engine, VoiceWiring } from '../wiring/voice';

interface Row {
  title: string;
  desc: string;
  /** null while not yet read. */
  state: { ok: boolean; text: string } | null;
  pane?: SettingsTarget;
}

function stateText(state: Row['state']): string {
  if (!state) return '…';
  return (state.ok ? '✓ ' : '✕ ') + state.text;
}

export interface PermissionsProps {
  w: VoiceWiring;
  engine: Engine;
  /** Whether the microphone may be used; null while not yet read. */
  micAllowed: boolean | null;
}

export function permissionRows({ engine, micAllowed }: Omit<PermissionsProps, 'w'>, mac: boolean = isMac): Row[] {
  const mic = micAllowed === null ? null : { ok: micAllowed, text: micAllowed ? 'Permitido' : 'Bloqueado' };
  if (mac) {
    return [
      {
        title: 'Reconocimiento de voz',
        desc: 'En Mac, Brisel pasa tu voz a texto con ChatGPT o Gemini (conectalos arriba).',
        state: engine === 'ai' ? { ok: true, text: 'Listo' } : { ok: false, text: 'Falta conectar ChatGPT o Gemini' },
        pane: 'speech',
      },
      { title: 'Permiso del micrófono', desc: 'Ajustes del Sistema › Privacidad y seguridad › Micrófono: Brisel tiene que estar activado.', state: mic, pane: 'mic' },
    ];
  }
  // This desktop has no speech recognition of its own: the microphone is all it has to allow.
  return [{ title: 'Permiso del micrófono', desc: 'El sistema tiene que dejar que Brisel use el micrófono que elijas abajo.', state: mic, pane: 'mic' }];
}

export function PermissionsBlock(props: PermissionsProps) {
  const rows = permissionRows(props);
  const open = props.w.openSystemSettings;
  return (
    <section class="settings-section" aria-label="Permisos del sistema" data-host={hostPlatform}>
      <h3 class="settings-section-title">Permisos del sistema</h3>
      <div class="settings-card">
        {rows.map((r) => (
          <div key={r.title} class="setting-row">
            <div class="setting-text">
              <strong>{r.title}</strong>
              <small>{r.desc}</small>
            </div>
            <div class="setting-control">
              <span class={r.state && !r.state.ok ? 'value-chip bad' : 'value-chip'}>{stateText(r.state)}</span>
              {r.pane && (
                <button type="button" class="btn small" onClick={() => open(r.pane!)}>
                  Abrir <Icon name="extLink" size={13} />
                </button>
              )}
            </div>
          </div>
        ))}
      </div>
    </section>
  );
}
