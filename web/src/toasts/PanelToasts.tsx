// The notices the panel shows itself: the last three, less the one the mascot
// says. While the panel is out of the way in the desktop host they belong to
// the toasts window (side) or the island (top) instead.
import { bubbleToastId } from '../assistant/bubble';
import { isDesktopHost } from '../bridge/host';
import { appStore } from '../store/appStore';
import { useStore } from '../store/createStore';
import { dismissToast } from '../store/toasts';
import type { AppState, Toast } from '../store/types';
import { ToastCardView } from './ToastCardView';
import { chooseToastAction, TOASTS_SHOWN, toastsOutside } from './toastRouting';


export function panelToasts(s: AppState, inHost = isDesktopHost): Toast[] {
  if (toastsOutside(s, inHost)) return [];
  const said = bubbleToastId(s, inHost);
  return s.toasts.filter((t) => t.id !== said).slice(-TOASTS_SHOWN);
}

export function PanelToasts() {
  const toasts = panelToasts(useStore(appStore, (s) => s));
  if (!toasts.length) return null;
  return (
    <div class="panel-toasts" role="status">
      {toasts.map((t) => (
        <ToastCardView
          key={t.id}
          title={t.title}
          body={t.body}
          actions={(t.actions ?? []).map((a) => a.label)}
          onAction={(k) => chooseToastAction(t.id, k)}
          onDismiss={() => dismissToast(t.id)}
        />
      ))}
    </div>
  );
}
