// The notifications menu ("la campanita"): the notices with their actions and
// the "No molestar" choices. Every choice goes out through `onPick`, with the
// arguments of the notices menu actions.
import { useState } from 'preact/hooks';
import { colorVars } from '../model/constants';
import type { NoticeRow } from '../notify/notices';
import { Icon } from '../ui/Icon';

/** The colour of each notice tone. */
const TONE_COLORS: Readonly<Record<string, string>> = { ok: 'verde', y: 'ambar', v: 'violeta', n: 'gris' };

export interface QuietInfo {
  /** Until when quiet holds; null when it does not. */
  label: string | null;
  options: { key: string; label: string; sub: string }[];
}

export type NoticePick = (what: string, id?: string | null, key?: string | null) => void;

interface Props {
  rows: NoticeRow[];
  quiet: QuietInfo;
  onPick: NoticePick;
}

function QuietOptions({ quiet, onPick }: Pick<Props, 'quiet' | 'onPick'>) {
  return (
    <div class="quiet-options">
      {quiet.options.map((o) => (
        <button key={o.key} type="button" class="quiet-option" onClick={() => onPick('quiet', null, o.key)}>
          <span>{o.label}</span>
          <small>{o.sub}</small>
        </button>
      ))}
      <button type="button" class="quiet-option" onClick={() => onPick('quiet', null, 'settings')}>
        <span>Horario de todos los días…</span>
      </button>
    </div>
  );
}

export function NoticeRowView({ row, onPick }: { row: NoticeRow; onPick: NoticePick }) {
  return (
    <div class={'notice-row' + (row.unread ? ' unread' : '')} onClick={() => row.unread && onPick('open', row.id)}>
      <span class="notice-icon" style={colorVars(TONE_COLORS[row.tone])}>
        <Icon name={row.icon} size={16} />
      </span>
      <div class="notice-text">
        <strong>{row.title}</strong>
        {row.sub && <small>{row.sub}</small>}
        {row.acts.length > 0 && (
          <div class="toast-actions">
            {row.acts.map((a) => (
              <button
                key={a.key}
                type="button"
                class={'btn small' + (a.pri ? ' primary' : '')}
                onClick={(e) => {
                  e.stopPropagation();
                  onPick('do', row.id, a.key);
                }}
              >
                {a.label}
              </button>
            ))}
          </div>
        )}
      </div>
    </div>
  );
}

export function NoticesMenu({ rows, quiet, onPick }: Props) {
  const [choosing, setChoosing] = useState(false);
  return (
    <div class="notices-menu">
      <div class="notices-head">
        <strong>Notificaciones</strong>
        {rows.some((r) => r.unread) && (
          <button type="button" class="link-btn" onClick={() => onPick('readAll')}>
            Marcar todo como leído
          </button>
        )}
        <button
          type="button"
          class={'icon-btn small' + (choosing ? ' on' : '')}
          aria-label="No molestar"
          title="No molestar"
          aria-expanded={choosing}
          onClick={() => setChoosing(!choosing)}
        >
          <Icon name="moon" size={15} />
        </button>
        {rows.length > 0 && (
          <button type="button" class="link-btn" onClick={() => onPick('clear')}>
            Limpiar la lista
          </button>
        )}
      </div>
      {choosing && <QuietOptions quiet={quiet} onPick={onPick} />}
      {quiet.label && (
        <div class="quiet-bar">
          <Icon name="moon" size={14} />
          <span>{'No molestar ' + quiet.label}</span>
          <button type="button" class="btn small" onClick={() => onPick('quiet', null, 'end')}>
            Terminar
          </button>
        </div>
      )}
      <div class="notice-rows">
        {rows.length ? rows.map((r) => <NoticeRowView key={r.id} row={r} onPick={onPick} />) : <p class="notices-empty">No tenés notificaciones nuevas.</p>}
      </div>
      <button type="button" class="link-btn notices-foot" onClick={() => onPick('history')}>
        Ver todo en Ajustes › Historial
      </button>
    </div>
  );
}
