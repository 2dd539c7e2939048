// The notices the panel shows itself: the last three, less the one the mascot
// says. While the panel is out of the way in the desktop host they belong to
// the toasts window (side) or the island (top) instead.
import { bubbleToastId } from '../assistant/bubble';
import { isDesktopHost } from '../bridge/host';
import { appStore } from '../store/appStore';
import { useStore } from '../store/createStore';
import { dismissToast } from '../store/toasts';
import type { AppState, Toast } from '../store/types';
import { Icon } from '../ui/Icon';
import { NoticeIcon } from '../ui/NoticeIcon';

const SHOWN = 3;

export function toastsOutside(s: AppState, inHost = isDesktopHost): boolean {
  if (!inHost || s.stage !== 'app') return false;
  return s.settings.place === 'top' ? s.hidden : s.collapsed;
}

export function panelToasts(s: AppState, inHost = isDesktopHost): Toast[] {
  if (toastsOutside(s, inHost)) return [];
  const said = bubbleToastId(s, inHost);
  return s.toasts.filter((t) => t.id !== said).slice(-SHOWN);
}

function choose(t: Toast, k: number): void {
  dismissToast(t.id);
  t.actions?.[k]?.run();
}

export function PanelToasts() {
  const toasts = panelToasts(useStore(appStore, (s) => s));
  if (!toasts.length) return null;
  return (
    <div class="panel-toasts" role="status">
      {toasts.map((t) => (
        <div key={t.id} class="toast-card">
          <NoticeIcon title={t.title} body={t.body} />
          <div class="toast-text">
            <strong>{t.title}</strong>
            {t.body && <p>{t.body}</p>}
            {!!t.actions?.length && (
              <div class="toast-actions">
                {t.actions.map((a, k) => (
                  <button key={a.label} type="button" class={'btn small' + (k === 0 ? ' primary' : '')} onClick={() => choose(t, k)}>
                    {a.label}
                  </button>
                ))}
              </div>
            )}
          </div>
          <button type="button" class="icon-btn small" aria-label="Descartar" title="Descartar" onClick={() => dismissToast(t.id)}>
            <Icon name="x" size={14} />
          </button>
        </div>
      ))}
    </div>
  );
}
